// The failures of the bitmap layer and their fixed texts.
//
// A TDIBError is thrown only where nothing can be returned: when the pixels of a bitmap
// cannot be made ("DIB cannot be made"). Readers of files and streams return their
// failure as a TDIBResult instead, with the same texts ("DIB is invalid" and the others
// listed with each reader). Any thread.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace quillon::toolkit::gfx {

inline constexpr const char* DIBInvalidText = "DIB is invalid";

// "%s cannot be made" with the name of what could not be made, e.g. "DIB cannot be made".
inline std::string CannotBeMadeText(const std::string& what) { return what + " cannot be made"; }

class TDIBError : public std::runtime_error {
public:
    explicit TDIBError(const std::string& text) : std::runtime_error(text) {}
};

// The outcome of a load or save: empty Error on success.
struct [[nodiscard]] TDIBResult {
    std::string Error;

    static TDIBResult Success() { return {}; }
    static TDIBResult Failure(std::string text) { return {std::move(text)}; }
    bool Ok() const { return Error.empty(); }
    explicit operator bool() const { return Ok(); }
};

} // namespace quillon::toolkit::gfx
