#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/replay/Recording.h"

namespace engine {

class InputState;

// The engine's frames on tape: recording writes each frame's delta time and input to a file as the
// frame starts (so a run that crashes keeps all it played); playing feeds them back in their place
// and shuts out the live input. Engine::SetTape puts one in the frame loop.
class FrameTape {
public:
    FrameTape() = default;
    ~FrameTape();
    FrameTape(const FrameTape&) = delete;
    FrameTape& operator=(const FrameTape&) = delete;

    // Creates (or empties) the file and writes the header; false with the reason when it cannot.
    bool StartRecording(const std::string& path, const RecordingHeader& header, std::string& error);
    void StartPlaying(std::vector<RecordedFrame> frames);

    void Attach(InputState& input);
    void Detach(InputState& input);
    // At the start of every frame.
    void BeforeFrame(float& dt, InputState& input);

    bool recording() const { return m_File != nullptr; }
    bool playing() const { return m_Playing; }
    // Playing: every frame has been played.
    bool Finished() const { return m_Playing && m_Next >= m_Frames.size(); }
    size_t framesDone() const { return m_Playing ? m_Next : m_Written; }
    // Recording: writes the end line and closes the file. "" or the first thing that went wrong.
    std::string Finish();

private:
    void Write(const std::string& text);

    std::FILE* m_File = nullptr;
    std::string m_Path;
    std::string m_Error;
    std::vector<InputEvent> m_Journal;
    size_t m_Written = 0;

    bool m_Playing = false;
    std::vector<RecordedFrame> m_Frames;
    size_t m_Next = 0;
};

}  // namespace engine
