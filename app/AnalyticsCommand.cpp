/*
 * Checks that the data folder exists, reads its analytics files into an AnalyticsSummary and
 * prints the result. When skipped lines are all there is, the summary is still printed, so their
 * number shows.
 */
#include "app/AnalyticsCommand.h"

#include <filesystem>

#include "app/AnalyticsSummary.h"

int RunAnalyticsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        err << "blendin: analytics: no data folder '" << dataDir << "'\n";
        return 1;
    }
    AnalyticsSummary summary;
    summary.Read(dataDir, err);
    if (summary.Empty() && summary.SkippedLines() == 0) {
        out << "No analytics recorded in " << (std::filesystem::path(dataDir) / "analytics").string() << " yet.\n";
        return 0;
    }
    summary.Print(out);
    return 0;
}
