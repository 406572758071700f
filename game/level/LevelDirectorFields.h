#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentFields.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelDirector.h"

// The designer fields both level directors take, declared on either one.
template <class D>
engine::ComponentFields<D>& DeclareLevelDirectorFields(engine::ComponentFields<D>& fields) {
    using Templates = std::vector<std::shared_ptr<engine::Template>>;
    fields
        .template Property<Templates>(
            "AllCharactersData",
            [](const D& d) {
                Templates out;
                for (const auto& c : d.AllCharactersData) out.push_back(c.Template);
                return out;
            },
            [](D& d, const Templates& v) {
                d.AllCharactersData.resize(v.size());
                for (size_t i = 0; i < v.size(); ++i) {
                    d.AllCharactersData[i].Name = static_cast<CharacterName>(i);
                    d.AllCharactersData[i].Template = v[i];
                }
            })
        .Point("PlayerSpawnPoint", &LevelDirector::PlayerSpawnPoint)
        .Point("CharacterParent", &LevelDirector::CharacterParent)
        .Template("AIPlayers", &LevelDirector::AIPlayers)
        .Point("AISpawnPoints", &LevelDirector::AISpawnPoints)
        .Point("AITargetPoints", &LevelDirector::AITargetPoints)
        .Int("AIPlayersCount", &LevelDirector::AIPlayersCount)
        .Point("AIParent", &LevelDirector::AIParent)
        .Template("MonsterTemplates", &LevelDirector::MonsterTemplates)
        .Point("MonsterSpawnPoint", &LevelDirector::MonsterSpawnPoint)
        .Point("MonsterParent", &LevelDirector::MonsterParent)
        .Int("propStartingInd", &LevelDirector::propStartingInd)
        .Int("propEndingInd", &LevelDirector::propEndingInd)
        .Template("SpawnParticle", &LevelDirector::SpawnParticle)
        .Ref("OrbitRig", &LevelDirector::OrbitRig)
        .Ref("MainCam", &LevelDirector::MainCam)
        .Int("XInitValue", &LevelDirector::XInitValue)
        .Int("XTargetValue", &LevelDirector::XTargetValue)
        .Template("Levels", &LevelDirector::Levels);
    return fields;
}

// The limits the shared steps read the scene values within: the AI hiders' templates, spawn points,
// first waypoints and names, the prop range (at least `minProps` kinds and one per participant).
// The first one broken is named; empty when all hold.
std::string CheckAIHidersAndProps(const LevelDirector& d, int minProps);
// Monster templates for every monster and a character template for every character.
std::string CheckRosterTemplates(const LevelDirector& d);
