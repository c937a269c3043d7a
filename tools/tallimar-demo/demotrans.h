// The demo site's stock movements: a few transaction-log rows written by the engine's log writer,
// so that the history and the reports have something to show.
#pragma once

#include <string>

namespace demo {

void addSampleTransactions(const std::string& dataPath);

}  // namespace demo
