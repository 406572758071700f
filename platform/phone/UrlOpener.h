#pragma once
#include <functional>
#include <string>

namespace platform {

// Opens a web page in the system's browser. Only http and https addresses are opened; the
// address goes to the opener as one argument, with no shell in between.
class UrlOpener {
public:
    enum class Result { Opened, Refused, NoOpener };
    // A stand-in for the browser (headless runs and tests); none restores the system's opener.
    using Handler = std::function<Result(const std::string&)>;
    static void SetHandler(Handler handler);

    static Result Open(const std::string& url);
    // http:// or https:// followed by a host, without spaces or control characters.
    static bool IsWebAddress(const std::string& url);
    // The program that opens addresses; "xdg-open" unless BLENDIN_URL_OPENER names another.
    static std::string OpenerProgram();
};

}  // namespace platform
