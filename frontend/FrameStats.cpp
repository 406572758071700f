/*
 * Reduces a run's frame times to a few figures and prints them as one JSON object. The queries
 * leave the samples as they are, so they may be mixed with Add.
 */
#include "frontend/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::Min() const {
    return m_Samples.empty() ? 0.0 : *std::min_element(m_Samples.begin(), m_Samples.end());
}

double FrameStats::Max() const {
    return m_Samples.empty() ? 0.0 : *std::max_element(m_Samples.begin(), m_Samples.end());
}

double FrameStats::Percentile(double p) const {
    if (m_Samples.empty()) return 0.0;
    std::vector<double> sorted = m_Samples;
    std::sort(sorted.begin(), sorted.end());
    p = std::clamp(p, 0.0, 100.0);
    const size_t n = sorted.size();
    // With 10 samples, p = 99 gives ceil(9.9) = 10, the largest; p = 0 gives rank 0, which the
    // clamp raises to 1.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(n)));
    rank = std::clamp<size_t>(rank, 1, n);
    return sorted[rank - 1];
}

std::string FrameStats::SummaryJson() const {
    char buf[256];
    std::snprintf(buf, sizeof buf, "{\"frames\":%zu,\"min\":%.3f,\"median\":%.3f,\"p99\":%.3f,\"max\":%.3f", Count(),
                  Min(), Median(), Percentile(99.0), Max());
    std::string json = buf;
    // The object is still open here, so this field can follow.
    if (m_FirstFrameMs >= 0.0) {
        std::snprintf(buf, sizeof buf, ",\"first_frame_ms\":%.1f", m_FirstFrameMs);
        json += buf;
    }
    return json + "}";
}

}  // namespace engine
