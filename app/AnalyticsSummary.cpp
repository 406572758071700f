/*
 * Turns three files of JSON lines into counters and prints them as text tables. Read passes the
 * files to ReadFile, which parses a line, picks a Take method by the file's name and counts the
 * line as used or skipped from the text that method returns. The Take methods check a record's
 * fields before they touch the maps, so a refused line leaves no partial count. Print formats what
 * has been gathered, so it belongs after Read. Reading again adds to the counters, since nothing
 * resets them.
 */
#include "app/AnalyticsSummary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

namespace {

using nlohmann::json;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Six decimals keep very small amounts visible: 0.0034 becomes "0.003400".
std::string Money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// "Show 2, Hide 1", most frequent first.
std::string Counts(const std::map<std::string, int>& counts) {
    std::vector<std::pair<std::string, int>> v(counts.begin(), counts.end());
    // The map hands over its keys in sorted order and the stable sort keeps that order among equal
    // counts, so the same data prints the same way.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [k, n] : v) out += (out.empty() ? "" : ", ") + k + " " + std::to_string(n);
    return out;
}

// "Lvl_2" before "Lvl_10": the text with its digit runs compared as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            // Two digit runs are taken whole. The longer run counts as larger, and runs of equal
            // length are compared as text: "2" comes before "10" by its length, "10" before "12"
            // by its characters.
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one text has run out here, so the one with less left comes first: "Lvl" before
    // "Lvl_2".
    return a.size() - i < b.size() - j;
}

// Text that fills or exceeds the width still gets one space, so neighbouring columns cannot run
// together: width 4 turns "ab" into "ab" and two spaces, and "abcd" into "abcd" and one.
std::string Pad(const std::string& s, size_t width) { return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' '); }
std::string PadLeft(const std::string& s, size_t width) { return s.size() >= width ? " " + s : std::string(width - s.size(), ' ') + s; }

// The contains test has to come first, because operator[] on a const json must not be asked for a
// missing key.
bool IsText(const json& line, const char* key) { return line.contains(key) && line[key].is_string(); }
bool IsNumber(const json& line, const char* key) { return line.contains(key) && line[key].is_number(); }

}  // namespace

// Finds or creates the entry under the lower-case name, so "Shop" and "shop" share one row. If
// "shop" came first, "Shop" replaces it as the printed name and then stays, even if "SHOP"
// follows. The reference remains valid while others are added, as std::map does not move its
// elements.
AnalyticsSummary::Placement& AnalyticsSummary::PlacementFor(const std::string& name) {
    Placement& p = m_Placements[Lower(name)];
    // The game's own spelling wins over the lower-case one of revenue records.
    if (p.name.empty() || (p.name == Lower(p.name) && name != Lower(name))) p.name = name;
    return p;
}

// Level progress goes to m_Funnel, other events to m_Events. The parameters must form a single
// chain that ends in text.
std::string AnalyticsSummary::TakeCustomEvent(const std::string& name, const json& params) {
    // {"A":{"B":"C"}} is the path A / B with the value C; a lone string is a value with no path.
    std::vector<std::string> path;
    const json* node = &params;
    while (node->is_object()) {
        if (node->size() != 1) return "event " + name + ": each level of its parameters must hold one member";
        path.push_back(node->begin().key());
        node = &node->begin().value();
    }
    if (!node->is_string()) return "event " + name + ": the innermost parameter is not text";
    const std::string value = node->get<std::string>();
    // {"Progression":{"World 1":{"Lvl_2":"Start"}}} adds a start to the level "World 1 Lvl_2".
    // With no level below "Progression" the path is too short, and the event is counted like the
    // others.
    if (name == "GameData" && path.size() >= 2 && path[0] == "Progression") {
        std::string level;
        for (size_t i = 1; i < path.size(); ++i) level += (i > 1 ? " " : "") + path[i];
        Funnel& f = m_Funnel[level];
        if (value == "Start")
            ++f.start;
        else if (value == "Complete")
            ++f.complete;
        else if (value == "Fail")
            ++f.fail;
        else if (value == "Restart")
            ++f.restart;
        else
            ++f.other;
        return {};
    }
    // The kind joins the name and the path: event E with {"A":{"B":"C"}} counts the value C under
    // "E: A / B", while a lone string is counted under "E:".
    std::string kind = name + ":";
    for (size_t i = 0; i < path.size(); ++i) kind += (i ? " / " : " ") + path[i];
    ++m_Events[kind][value];
    return {};
}

std::string AnalyticsSummary::TakeMetrics(const json& line) {
    const std::string call = line["call"].get<std::string>();
    if (call == "report_event") {
        if (!IsText(line, "name") || !IsText(line, "params")) return "an event needs \"name\" and \"params\" as text";
        const std::string name = line["name"].get<std::string>();
        // "params" is JSON written inside a JSON string, so it needs a parse of its own. With
        // exceptions off, bad text comes back as a discarded value.
        const json params = json::parse(line["params"].get<std::string>(), nullptr, false);
        if (params.is_discarded()) return "event " + name + ": \"params\" is not JSON text";
        if (name == "Placements") {
            if (!params.is_object() || params.size() != 1 || !params.begin().value().is_string())
                return "event Placements: expected {\"<format>\":\"<placement>\"}";
            // The member's key is the ad format and its value the placement, so {"Banner":"Shop"}
            // adds one Banner impression to Shop.
            ++PlacementFor(params.begin().value().get<std::string>()).impressions[params.begin().key()];
            return {};
        }
        return TakeCustomEvent(name, params);
    }
    if (call == "report_ad_revenue") {
        if (!IsNumber(line, "revenue") || !IsText(line, "network") || !IsText(line, "ad_type"))
            return "a revenue record needs \"revenue\" (a number), \"network\" and \"ad_type\"";
        const double revenue = line["revenue"].get<double>();
        // The same amount goes to the network and to the placement, so both tables add up to the
        // same revenue.
        Network& n = m_Networks[line["network"].get<std::string>()];
        ++n.records[line["ad_type"].get<std::string>()];
        n.revenue += revenue;
        const std::string placement = IsText(line, "placement") ? line["placement"].get<std::string>() : "";
        Placement& p = PlacementFor(placement.empty() ? "(no placement: banners, app-open)" : placement);
        ++p.revenueRecords;
        p.revenue += revenue;
        return {};
    }
    if (call == "report_error") {
        ++m_Errors[IsText(line, "condition") ? line["condition"].get<std::string>() : "(no condition)"];
        return {};
    }
    if (call == "ad_request") {
        if (!IsText(line, "placement")) return "an ad request needs \"placement\"";
        ++PlacementFor(line["placement"].get<std::string>()).requests;
        return {};
    }
    // The empty reason still makes ReadFile count the line as a record.
    return {};  // a call this summary does not count
}

std::string AnalyticsSummary::TakeFirebase(const json& line) {
    const std::string call = line["call"].get<std::string>();
    if (call == "log_event" && IsText(line, "name") && line["name"] == "ad_impression") {
        if (!line.contains("params") || !line["params"].is_object()) return "ad_impression needs \"params\"";
        const json& p = line["params"];
        ++m_FirebaseImpressions[IsText(p, "ad_source") ? p["ad_source"].get<std::string>() : "(no source)"];
    } else if (call == "set_consent") {
        if (!line.contains("consent") || !line["consent"].is_object()) return "set_consent needs \"consent\"";
        // Clearing first keeps settings of an earlier record from mixing with this one. Values
        // that are not text are written as JSON, such as true.
        m_Consent.clear();
        for (const auto& [k, v] : line["consent"].items())
            m_Consent += (m_Consent.empty() ? "" : ", ") + k + " " + (v.is_string() ? v.get<std::string>() : v.dump());
    }
    return {};
}

std::string AnalyticsSummary::TakeAttribution(const json& line) {
    if (line["call"] != "track_ad_revenue") return {};
    if (!IsText(line, "source") || !IsNumber(line, "revenue"))
        return "an attribution record needs \"source\" and \"revenue\" (a number)";
    Source& s = m_Attribution[line["source"].get<std::string>()];
    ++s.records;
    s.revenue += line["revenue"].get<double>();
    return {};
}

void AnalyticsSummary::ReadFile(const std::filesystem::path& file, const std::string& shown, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is passed over without a message and left out of m_Files, so a
    // folder without analytics is not an error.
    if (!in) return;
    ++m_Files;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank lines are skipped but still numbered, so the number in a message matches the line
        // in a text editor.
        ++number;
        if (text.empty()) continue;
        const json line = json::parse(text, nullptr, false);
        // Stays empty when the line was used. The file name picks the handler, and a name with
        // neither "metrics" nor "firebase" in it goes to TakeAttribution.
        std::string why;
        if (line.is_discarded() || !line.is_object())
            why = "not a JSON object";
        else if (!IsText(line, "call"))
            why = "no \"call\"";
        else if (shown.find("metrics") != std::string::npos)
            why = TakeMetrics(line);
        else if (shown.find("firebase") != std::string::npos)
            why = TakeFirebase(line);
        else
            why = TakeAttribution(line);
        if (why.empty()) {
            ++m_Lines;
        } else {
            ++m_Skipped;
            err << shown << ":" << number << ": " << why << "; line skipped\n";
        }
    }
}

void AnalyticsSummary::Read(const std::filesystem::path& dataDir, std::ostream& err) {
    // ReadFile picks its handler from the short path built here, so renaming a file in this list
    // can also change who reads it.
    for (const char* name : {"metrics.jsonl", "firebase.jsonl", "attribution.jsonl"})
        ReadFile(dataDir / "analytics" / name, std::string("analytics/") + name, err);
}

void AnalyticsSummary::Print(std::ostream& out) const {
    out << "Analytics: " << m_Lines << " records in " << m_Files << " files"
        << (m_Skipped ? ", " + std::to_string(m_Skipped) + " lines skipped" : std::string()) << "\n";

    out << "\nProgression funnel\n";
    if (m_Funnel.empty()) out << "  (no progression events)\n";
    else {
        out << "  " << Pad("level", 22) << PadLeft("starts", 8) << PadLeft("completes", 11) << PadLeft("fails", 7)
            << PadLeft("restarts", 10) << "\n";
        // Map order is plain text order, which puts "Lvl_10" before "Lvl_2"; the keys are copied
        // out so that NaturalLess can sort them.
        std::vector<std::string> levels;
        for (const auto& [k, v] : m_Funnel) levels.push_back(k);
        std::sort(levels.begin(), levels.end(), NaturalLess);
        for (const std::string& l : levels) {
            const Funnel& f = m_Funnel.at(l);
            out << "  " << Pad(l, 22) << PadLeft(std::to_string(f.start), 8) << PadLeft(std::to_string(f.complete), 11)
                << PadLeft(std::to_string(f.fail), 7) << PadLeft(std::to_string(f.restart), 10)
                << (f.other ? "  (+" + std::to_string(f.other) + " other)" : std::string()) << "\n";
        }
    }

    out << "\nAds per placement\n";
    if (m_Placements.empty()) out << "  (no ad requests, impressions or revenue)\n";
    else {
        out << "  " << Pad("placement", 34) << PadLeft("requests", 9) << PadLeft("impressions", 12) << PadLeft("paid", 6)
            << PadLeft("revenue USD", 13) << "\n";
        for (const auto& [key, p] : m_Placements) {
            // Impressions are kept per format, so the column shows their sum and the formats are
            // listed at the end of the row.
            int shown = 0;
            for (const auto& [f, n] : p.impressions) shown += n;
            out << "  " << Pad(p.name, 34) << PadLeft(std::to_string(p.requests), 9) << PadLeft(std::to_string(shown), 12)
                << PadLeft(std::to_string(p.revenueRecords), 6) << PadLeft(Money(p.revenue), 13)
                << (p.impressions.empty() ? std::string() : "  " + Counts(p.impressions)) << "\n";
        }
    }

    out << "\nAd revenue per network\n";
    if (m_Networks.empty()) out << "  (no revenue records)\n";
    else {
        out << "  " << Pad("network", 24) << PadLeft("paid", 6) << PadLeft("revenue USD", 13) << "  by ad type\n";
        double total = 0.0;
        int records = 0;
        for (const auto& [name, n] : m_Networks) {
            int paid = 0;
            for (const auto& [t, c] : n.records) paid += c;
            total += n.revenue;
            records += paid;
            out << "  " << Pad(name, 24) << PadLeft(std::to_string(paid), 6) << PadLeft(Money(n.revenue), 13) << "  "
                << Counts(n.records) << "\n";
        }
        out << "  " << Pad("all", 24) << PadLeft(std::to_string(records), 6) << PadLeft(Money(total), 13) << "\n";
    }

    out << "\nCustom events by kind\n";
    if (m_Events.empty()) out << "  (none besides progression)\n";
    for (const auto& [kind, values] : m_Events) out << "  " << Pad(kind, 44) << Counts(values) << "\n";

    out << "\nFirebase ad_impression events: ";
    out << (m_FirebaseImpressions.empty() ? std::string("none") : Counts(m_FirebaseImpressions)) << "\n";
    out << "Firebase consent: " << (m_Consent.empty() ? std::string("never set") : m_Consent) << "\n";
    out << "Attribution revenue:";
    if (m_Attribution.empty()) out << " none";
    for (const auto& [source, s] : m_Attribution)
        out << " " << source << " " << s.records << " records " << Money(s.revenue) << " USD;";
    out << "\n";
    if (!m_Errors.empty()) out << "Errors reported: " << Counts(m_Errors) << "\n";
}
