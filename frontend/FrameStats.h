#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Frame times of a run, in milliseconds, and the summary the frame benchmark prints.
class FrameStats {
public:
    void Reserve(size_t n) { m_Samples.reserve(n); }
    void Add(double ms) { m_Samples.push_back(ms); }
    size_t Count() const { return m_Samples.size(); }
    bool Empty() const { return m_Samples.empty(); }

    double Min() const;
    double Max() const;
    // Nearest-rank percentile, p in 0..100: the smallest sample with at least p % of the samples at or
    // below it. 0 with no samples.
    double Percentile(double p) const;
    double Median() const { return Percentile(50.0); }

    // From the process's start to its first frame on screen, in milliseconds; below 0 when unknown.
    void SetFirstFrameMs(double ms) { m_FirstFrameMs = ms; }

    // {"frames":N,"min":…,"median":…,"p99":…,"max":…}, milliseconds with three decimals, then
    // "first_frame_ms" when that is known.
    std::string SummaryJson() const;

private:
    std::vector<double> m_Samples;
    double m_FirstFrameMs = -1.0;
};

}  // namespace engine
