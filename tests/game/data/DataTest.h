/*
 * Gives each test its own preference store, unloaded records and a memory log sink that assertions
 * can query. SetUp and TearDown bracket the test, while Restart repeats the reset in the middle of
 * it and keeps the store file, so a record read afterwards can hold only what was saved before.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "tests/engine/store/TempFolder.h"

// A fresh store file and fresh records for each test, with the log captured.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Open(File());
        ForgetRecords();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(m_Log);
    }
    void TearDown() override {
        engine::Log::RemoveSink(m_Log);
        engine::Log::SetEnabled(false);
        ForgetRecords();
        engine::PlayerPrefs::Close();
    }

    // The game starts again on the same store file.
    void Restart() {
        engine::PlayerPrefs::Close();
        ForgetRecords();
        // Lines from the first run go too, so later checks on the log see only what was logged
        // after the restart.
        m_Log->Clear();
        engine::PlayerPrefs::Open(File());
    }

    std::filesystem::path File() const { return m_Dir / "prefs.db"; }

    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : m_Log->Lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : m_Log->Lines()) out.push_back(l.text);
        return out;
    }

    // The records live longer than one test, so one left loaded would hide the next test's store.
    static void ForgetRecords() {
        GameData::ResetForTests();
        CharactersData::ResetForTests();
        MonsterData::ResetForTests();
    }

    TempFolder m_Dir;
    std::shared_ptr<engine::MemorySink> m_Log = std::make_shared<engine::MemorySink>();
};
