/*
 * Checks the low-memory warning in two halves: the decision made from the kernel's text, and the
 * watch running on files. The first half hands strings straight to IsShort. The second starts the
 * watch inside an engine on files in a temporary directory, swaps their contents while frames run,
 * and counts the warnings that reach a listener. Files are written before Start, so the first
 * reading is a known one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryPressureWatch.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The full line stays at zero, so the some line alone carries the figure under test.
std::string Pressure(double someAvg10) {
    return "some avg10=" + std::to_string(someAvg10) + " avg60=0.00 avg300=0.00 total=1234\n"
           "full avg10=0.00 avg60=0.00 avg300=0.00 total=99\n";
}
// MemFree stays at 1000 kB whatever is asked, so taking it for the available figure would make
// even the case with 4000000 kB available look short.
std::string MemInfo(long totalKb, long availableKb) {
    return "MemTotal:       " + std::to_string(totalKb) + " kB\nMemFree:          1000 kB\nMemAvailable:   " +
           std::to_string(availableKb) + " kB\nBuffers:           10 kB\n";
}

TEST(MemoryPressure, ShortnessComesFromTheStallFigureWhereTheKernelHasOneElseFromAvailableMemory) {
    // Of 8000000 kB, 5 % is 400000 kB, so 390000 is short and 410000 is not. The stall limit is
    // inclusive: 10.0 is short, 9.99 is not.
    const MemoryPressureWatch::Sources limits;  // 10 % stall, 5 % available
    struct Case {
        std::string pressure, meminfo;
        bool isShort;
    } cases[] = {
        {Pressure(0.0), MemInfo(8000000, 4000000), false},
        {Pressure(9.99), MemInfo(8000000, 100000), false},  // the stall figure decides where there is one
        {Pressure(10.0), MemInfo(8000000, 4000000), true},
        {Pressure(63.5), "", true},
        {"", MemInfo(8000000, 390000), true},
        {"", MemInfo(8000000, 410000), false},
        {"garbage\n", MemInfo(8000000, 100000), true},  // an unreadable pressure file: the other figure
        {"", "MemTotal: 8000000 kB\n", false},          // neither figure: nothing to say
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryPressureWatch::IsShort(c.pressure, c.meminfo, limits), c.isShort)
            << c.pressure << " / " << c.meminfo;
}

// The watch on fake kernel files, with the engine running frames as the window does.
class LowMemoryWarning : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's files.
        dir = fs::temp_directory_path() / ("blendin-pressure-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Write("meminfo", MemInfo(8000000, 4000000));
        mainThread = std::this_thread::get_id();
        Device::AddLowMemoryListener([this] {
            ++warnings;
            onMain = onMain && std::this_thread::get_id() == mainThread;
        });
    }
    void TearDown() override { fs::remove_all(dir); }
    void Start(bool withPressureFile) {
        MemoryPressureWatch::Sources s;
        s.pressureFile = (dir / (withPressureFile ? "pressure" : "no-such-file")).string();
        s.meminfoFile = (dir / "meminfo").string();
        // Shorter than the 5 ms sleep in Frames, so a change on disk can be noticed within a frame
        // or two.
        s.pollSeconds = 0.002;
        engine.AddSystem<MemoryPressureWatch>(s);
    }
    void Write(const std::string& name, const std::string& text) {
        const fs::path tmp = dir / (name + ".new");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the rename.
        std::ofstream(tmp) << text;
        fs::rename(tmp, dir / name);  // the watch never reads half a file
    }
    // Frames until `count` warnings arrived, or two seconds passed.
    bool FramesUntil(int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (warnings < count && std::chrono::steady_clock::now() < end) Frames(1);
        return warnings >= count;
    }
    // Long enough for the watch to have read its files many times.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Engine engine;
    fs::path dir;
    std::thread::id mainThread;
    int warnings = 0;
    // Once a warning arrives on another thread this stays false, whatever the later ones do.
    bool onMain = true;
};

TEST_F(LowMemoryWarning, ComesOnceASpellOnTheMainThreadDuringAFrame) {
    Write("pressure", Pressure(0.5));
    Start(true);
    Frames(10);
    EXPECT_EQ(warnings, 0);

    Write("pressure", Pressure(42.0));
    ASSERT_TRUE(FramesUntil(1));
    Frames(10);
    EXPECT_EQ(warnings, 1) << "one warning while memory stays short";

    Write("pressure", Pressure(1.0));
    // The watch has to see the low figure before the next rise; otherwise 42 and 30 would count as
    // one spell.
    Frames(10);
    Write("pressure", Pressure(30.0));
    ASSERT_TRUE(FramesUntil(2)) << "a new spell warns again";
    EXPECT_TRUE(onMain);
}

TEST_F(LowMemoryWarning, WithoutAPressureFileLittleAvailableMemoryWarns) {
    Start(false);
    Frames(10);
    EXPECT_EQ(warnings, 0);
    // 200000 of 8000000 kB is 2.5 %, under the 5 % limit.
    Write("meminfo", MemInfo(8000000, 200000));
    ASSERT_TRUE(FramesUntil(1));
    EXPECT_TRUE(onMain);
}

}  // namespace
