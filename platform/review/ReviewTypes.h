#pragma once
#include <atomic>
#include <memory>

namespace platform {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, InvalidRequest = 3 };

// A prepared review: good for one launch.
struct PlayReviewInfo {
    int id = 0;
};

// An asynchronous answer of the review service. The service completes it on a worker thread;
// the game waits for IsDone (a routine polls it each frame) and then reads the rest.
template <class T>
class ReviewOperation {
public:
    bool IsDone() const { return m_Done.load(); }
    ReviewErrorCode Error() const { return m_Error; }
    const T& GetResult() const { return m_Result; }

    void Complete(ReviewErrorCode error, T result = {}) {
        m_Error = error;
        m_Result = result;
        m_Done.store(true);
    }

private:
    std::atomic<bool> m_Done{false};
    ReviewErrorCode m_Error = ReviewErrorCode::NoError;
    T m_Result{};
};

struct ReviewLaunched {};

using RequestReviewOperation = std::shared_ptr<ReviewOperation<PlayReviewInfo>>;
using LaunchReviewOperation = std::shared_ptr<ReviewOperation<ReviewLaunched>>;

}  // namespace platform
