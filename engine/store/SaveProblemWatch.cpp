/*
 * Runs at the end of a frame to retry refused saves on a timer and pass on new save problems.
 */
#include "engine/store/SaveProblemWatch.h"

#include "engine/time/Time.h"

namespace engine {

void SaveProblemWatch::OnFrameEnd() {
    if (PlayerPrefs::HasPendingWrites()) {
        // Real time: a paused game keeps trying.
        m_SinceRetry += Time::unscaledDeltaTime();
        if (m_SinceRetry >= kRetrySeconds) {
            m_SinceRetry = 0.0f;
            PlayerPrefs::RetryPending();
        }
    } else {
        m_SinceRetry = 0.0f;
    }
    // Read after the retry, so a problem it raises is told in the same frame.
    const PlayerPrefs::SaveProblem problem = PlayerPrefs::LastSaveProblem();
    if (problem.Serial > m_Shown) {
        m_Shown = problem.Serial;
        if (m_Tell) m_Tell(problem);
    }
}

}  // namespace engine
