#pragma once

#include <functional>
#include <vector>

namespace Brivel::content {

// Runs jobs on a number of threads, in the order given (put the long ones first). True when
// every job answered true.
bool runJobs(const std::vector<std::function<bool()>>& jobs, unsigned threads);

}  // namespace Brivel::content
