#include "host/HintText.h"

namespace quillon::host {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// "second (first)" of a ^^first^second code.
std::string Pair(std::string_view first, std::string_view second) {
    first = Trim(first);
    second = Trim(second);
    if (first.empty()) return std::string(second);
    if (first.size() >= 2 && first.front() == '(' && first.back() == ')') {
        first.remove_prefix(1);
        first.remove_suffix(1);
    }
    if (second.empty()) return "(" + std::string(first) + ")";
    return std::string(second) + " (" + std::string(first) + ")";
}

} // namespace

std::string HintBarText(std::string_view hint) {
    std::string out;
    size_t i = 0;
    while (i < hint.size()) {
        if (hint[i] != '^') {
            out.push_back(hint[i++]);
            continue;
        }
        if (i + 1 >= hint.size()) break; // a lone "^" at the end
        const char code = hint[i + 1];
        i += 2;
        if (code == '^') {
            // The first text runs to the next "^", the second to the next code or the end.
            const size_t split = hint.find('^', i);
            if (split == std::string_view::npos) {
                out += Pair({}, hint.substr(i));
                break;
            }
            const size_t end = hint.find('^', split + 1);
            const std::string_view second =
                hint.substr(split + 1, end == std::string_view::npos ? std::string_view::npos : end - split - 1);
            out += Pair(hint.substr(i, split - i), second);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (code == '.') {
            if (i < hint.size()) ++i; // the progress letter
        }
        // ^b, ^a, ^d and unknown codes show nothing.
    }
    return out;
}

} // namespace quillon::host
