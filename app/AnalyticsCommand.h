#pragma once
#include <ostream>
#include <string>

// `blendin analytics`: prints the summary of the data folder's analytics files. Unreadable lines
// are named on `err` and skipped. 0 when the files could be summarised (also when there are none
// yet), 1 when the folder does not exist.
int RunAnalyticsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err);
