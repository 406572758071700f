#pragma once
#include <string>
#include <string_view>

// The placement of the ad being shown. Reads as the text; each time the ads façade sets it (one
// request for an ad) the app-metrics stand-in notes the request, so the analytics summary can set
// requests beside impressions.
class PlacementSlot {
public:
    explicit PlacementSlot(std::string initial) : m_Name(std::move(initial)) {}

    PlacementSlot& operator=(std::string name);
    operator const std::string&() const { return m_Name; }
    const std::string& str() const { return m_Name; }

    friend bool operator==(const PlacementSlot& a, std::string_view b) { return a.m_Name == b; }

private:
    std::string m_Name;
};
