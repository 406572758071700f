/*
 * Records frames to a file or plays them back, with BeforeFrame doing the work for both.
 * StartRecording or StartPlaying comes before Attach, which looks at the mode to decide what to
 * set on the input. The first write error is kept in m_Error and stops later writes, and Finish
 * reports it.
 */
#include "engine/replay/FrameTape.h"

#include <cerrno>
#include <cstring>

#include "engine/input/Input.h"

namespace engine {

FrameTape::~FrameTape() {
    if (m_File) std::fclose(m_File);
}

bool FrameTape::StartRecording(const std::string& path, const RecordingHeader& header, std::string& error) {
    m_File = std::fopen(path.c_str(), "wb");
    if (!m_File) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    m_Path = path;
    Write(RecordingFormat::HeaderLines(header));
    if (!m_Error.empty()) {
        error = m_Error;
        return false;
    }
    return true;
}

void FrameTape::StartPlaying(std::vector<RecordedFrame> frames) {
    m_Frames = std::move(frames);
    m_Next = 0;
    m_Playing = true;
}

void FrameTape::Attach(InputState& input) {
    // The input is given the address of this tape's own journal, so the tape must outlive the
    // attachment.
    if (recording()) input.SetJournal(&m_Journal);
    if (m_Playing) input.SetClosed(true);
}

void FrameTape::Detach(InputState& input) {
    input.SetJournal(nullptr);
    input.SetClosed(false);
}

void FrameTape::BeforeFrame(float& dt, InputState& input) {
    if (recording()) {
        Write(RecordingFormat::FrameLine(RecordedFrame{dt, m_Journal}));
        // Emptied once written, so each event lands in one frame only.
        m_Journal.clear();
        ++m_Written;
    }
    if (m_Playing && m_Next < m_Frames.size()) {
        const RecordedFrame& f = m_Frames[m_Next++];
        // The recorded time replaces the caller's; once the frames run out, dt is left untouched.
        dt = f.dt;
        for (const InputEvent& e : f.events) input.Feed(e);
    }
}

void FrameTape::Write(const std::string& text) {
    if (!m_File || !m_Error.empty()) return;
    // Flushed each frame: a game that crashes leaves every frame it played.
    if (std::fwrite(text.data(), 1, text.size(), m_File) != text.size() || std::fflush(m_File) != 0)
        m_Error = m_Path + ": the recording could not be written (" + std::strerror(errno) + ")";
}

std::string FrameTape::Finish() {
    if (!m_File) return m_Error;
    Write("end " + std::to_string(m_Written) + "\n");
    if (std::fclose(m_File) != 0 && m_Error.empty())
        m_Error = m_Path + ": the recording could not be written (" + std::strerror(errno) + ")";
    // Nulled so that the destructor does not close the file again and a second Finish() just
    // returns the same result.
    m_File = nullptr;
    return m_Error;
}

}  // namespace engine
