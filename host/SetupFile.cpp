/*
 * Turns setup text into a state record and a state record back into text. On the way in,
 * TSetupParser cuts the text into lines, Tokenize cuts a line into words, and Statement checks
 * them and hands page and controller lines to Page and Ctrl. All of them write into one FState,
 * which may be half changed by a bad line; that is harmless because Run gives it out only when no
 * error was collected. FormatState writes the words those methods read, and Quote is the
 * counterpart of the escapes in Tokenize, so a change to the syntax has to be made on both sides.
 */
#include "host/SetupFile.h"

#include <map>

#include "model/CtrlLimits.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextCodec.h"

namespace quillon::host {

using model::TMIDICtrl;
using model::TStateRecord;

namespace {

constexpr size_t MaxErrors = 100; // a file that is not a setup at all says so soon enough

// The position in this list is the CtrlType number: Ctrl stores the index it finds and FormatState
// looks the name up by it.
constexpr const char* TypeNames[model::NumCtrlTypes] = {"cc", "rpn", "nrpn", "aftertouch", "note"};


// One word of a line. A word "key=value" has HasValue set; quotes may appear anywhere in a
// word and only protect what they enclose.
struct TToken {
    // A plain word, quoted or not, has its text in Key and leaves Value empty.
    std::string Key;
    std::string Value;
    bool HasValue = false;
};

// The value 0-15 of a hex digit in either case, or -1 for another character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line into words. Answers an error text, or an empty string.
std::string Tokenize(std::string_view line, std::vector<TToken>& tokens) {
    // Tokens found before an error stay in the vector, so the caller has to look at the error
    // first.
    size_t i = 0;
    const size_t size = line.size();
    while (i < size) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A '#' also ends a word it touches: channel 1#lead gives the words channel and 1. Inside
        // quotes it is read by the inner loop and is plain text.
        if (line[i] == '#') break;
        TToken token;
        std::string current;
        while (i < size && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
            const char c = line[i];
            // Quotes are dropped and what they enclose is joined to the rest of the word, so
            // na"me" is name. An empty pair still makes a word, with empty text, which is how a
            // page or controller gets an empty name.
            if (c == '"') {
                ++i;
                for (;;) {
                    if (i >= size) return "the text in quotes is not closed";
                    const char q = line[i++];
                    if (q == '"') break;
                    if (q != '\\') {
                        current.push_back(q);
                        continue;
                    }
                    if (i >= size) return "the text in quotes is not closed";
                    const char e = line[i++];
                    switch (e) {
                    case '"': current.push_back('"'); break;
                    case '\\': current.push_back('\\'); break;
                    case 'n': current.push_back('\n'); break;
                    case 'r': current.push_back('\r'); break;
                    case 't': current.push_back('\t'); break;
                    // The two digits give one raw byte of the UTF-8 text: \x41 is 4 * 16 + 1 = 65,
                    // the letter A. The bounds are checked for each digit, so an escape cut off by
                    // the end of the line is reported and not read past.
                    case 'x': {
                        const int high = i < size ? HexDigit(line[i]) : -1;
                        const int low = i + 1 < size ? HexDigit(line[i + 1]) : -1;
                        if (high < 0 || low < 0) return "\\x needs two hex digits";
                        current.push_back(static_cast<char>(high * 16 + low));
                        i += 2;
                        break;
                    }
                    default: return std::string("unknown escape '\\") + e + "'";
                    }
                }
            } else if (c == '=' && !token.HasValue) {
                // The first '=' outside quotes splits the word; a later one belongs to the value.
                // So name=a=b has the key name and the value a=b, while a quoted '=' does not
                // split at all.
                token.Key = std::move(current);
                current.clear();
                token.HasValue = true;
                ++i;
            } else {
                current.push_back(c);
                ++i;
            }
        }
        if (token.HasValue)
            token.Value = std::move(current);
        else
            token.Key = std::move(current);
        tokens.push_back(std::move(token));
    }
    return {};
}

std::optional<int32_t> Number(std::string_view text) { return platform::ParseDecimalInt(text); }

// "0-127" as two numbers.
bool ParseRange(std::string_view text, int32_t& low, int32_t& high) {
    // The search starts at the second character so that a leading minus stays with the first
    // number: -5-10 is cut into -5 and 10, and the caller can then report a minimum below 0. low
    // and high are written only when both numbers were read.
    const size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) return false;
    const auto a = Number(text.substr(0, dash));
    const auto b = Number(text.substr(dash + 1));
    if (!a || !b) return false;
    low = *a;
    high = *b;
    return true;
}

// Writes text so that Tokenize gives the same bytes back. Control characters without a short
// escape become \xHH; bytes of 0x80 and above, the parts of longer UTF-8 characters, go out
// unchanged.
std::string Quote(std::u16string_view text) {
    const std::string utf8 = platform::Utf16ToUtf8(text);
    std::string out = "\"";
    for (const char c : utf8) {
        // Taken as unsigned because char may be signed, and a UTF-8 byte such as 0xC3 would then
        // be negative and pass for a control character.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                out += "\\x" + platform::FormatHex(byte, 2);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string Int(int64_t value) { return platform::FormatInt(value); }

// Reads one setup text into a state, line by line.
class TSetupParser {
public:
    // Reads the text once. The errors and the state are moved out at the end, so a parser serves
    // for a single run; ParseSetup makes a new one for each text.
    TSetupResult Run(std::string_view text) {
        TSetupResult result;
        // A UTF-8 byte order mark would otherwise become part of the first statement's name.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        size_t lineNumber = 0;
        size_t pos = 0;
        // The comparison is <= so that a last line without a line break is read too. Text that
        // ends in a line break yields one more, empty line, which Statement accepts without
        // effect. After the last line pos is size + 1 and the loop ends.
        while (pos <= text.size() && FErrors.size() < MaxErrors) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            // Lines that end in CR LF leave the CR here; it is not a separator for Tokenize and
            // would stick to the last word.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNumber;
            if (std::string error = Statement(line, lineNumber); !error.empty())
                FErrors.push_back("line " + platform::FormatInt(lineNumber) + ": " + error);
            pos = end + 1;
        }
        if (FErrors.size() >= MaxErrors) FErrors.push_back("too many errors; reading stopped");
        result.Errors = std::move(FErrors);
        // One error is enough to withhold the state, so a caller does not get a partly applied
        // setup.
        if (result.Errors.empty()) result.State = std::move(FState);
        return result;
    }

private:
    // Handles one line and answers the problem without its line number, which Run puts in front.
    // Blank and comment lines have no tokens and are fine.
    std::string Statement(std::string_view line, size_t lineNumber) {
        std::vector<TToken> tokens;
        if (std::string error = Tokenize(line, tokens); !error.empty()) return error;
        if (tokens.empty()) return {};
        const TToken& head = tokens.front();
        if (head.HasValue) return "a line starts with a statement name, not '" + head.Key + "='";
        const std::string& name = head.Key;
        const std::vector<TToken> args(tokens.begin() + 1, tokens.end());

        if (name == "ctrl") return Ctrl(args, lineNumber);
        if (name == "page") return Page(args, lineNumber);

        // A name added here also needs its own branch below: whatever no branch takes ends in the
        // last else and is stored as the spare setting.
        static const char* const settings[] = {"channel", "port", "bank", "patch", "options", "shown-page", "spare"};
        bool known = false;
        for (const char* setting : settings) known = known || name == setting;
        if (!known) return "unknown statement '" + name + "'";
        if (auto seen = FSettingLines.find(name); seen != FSettingLines.end())
            return "'" + name + "' already given on line " + platform::FormatInt(seen->second);
        // Noted before the values are checked, so a second statement of the same name is refused
        // even when the first one was faulty.
        FSettingLines[name] = lineNumber;
        for (const TToken& arg : args)
            if (arg.HasValue) return "'" + name + "' takes plain values, not '" + arg.Key + "='";

        if (name == "options") {
            if (args.empty()) return "'options' needs 'none' or some of: panvolpitch colorchannel";
            bool none = false;
            // The words only switch options on. That is enough because the state starts with them
            // off and the statement can appear once.
            for (const TToken& arg : args) {
                if (arg.Key == "none") none = true;
                else if (arg.Key == "panvolpitch") FState.Settings.SendPanVolPitch = true;
                else if (arg.Key == "colorchannel") FState.Settings.MapColorToChannel = true;
                else return "unknown option '" + arg.Key + "'";
            }
            if (none && args.size() > 1) return "'none' cannot be combined with other options";
            return {};
        }
        if (name == "bank") {
            if (args.size() != 2) return "'bank' needs two values: MSB and LSB, each 0-127 or '-'";
            // A '-' is stored as -1, meaning no value: bank 0 - gives MSB 0 and LSB -1.
            int32_t* fields[2] = {&FState.Settings.BankMSB, &FState.Settings.BankLSB};
            for (int i = 0; i < 2; ++i) {
                if (args[i].Key == "-") {
                    *fields[i] = -1;
                    continue;
                }
                const auto value = Number(args[i].Key);
                if (!value || *value < 0 || *value > 127)
                    return std::string("bank ") + (i == 0 ? "MSB" : "LSB") + " '" + args[i].Key +
                           "' is not 0-127 or '-'";
                *fields[i] = *value;
            }
            return {};
        }

        // The remaining settings take exactly one number. Channel and shown page are counted from
        // 1 in the text and from 0 in the state, so channel 1 is stored as 0.
        if (args.size() != 1) return "'" + name + "' needs one value";
        const auto value = Number(args[0].Key);
        auto outOf = [&](const char* range) { return "'" + name + "' " + args[0].Key + " is not " + range; };
        if (name == "channel") {
            if (!value || *value < 1 || *value > 16) return outOf("1-16");
            FState.Settings.MidiChannel = *value - 1;
        } else if (name == "port") {
            if (!value || *value < 0 || *value > 255) return outOf("0-255");
            FState.Settings.PortNumber = *value;
        } else if (name == "patch") {
            if (!value || *value < 0 || *value > 128) return outOf("0-128 (0 = none, 1-128 = program 0-127)");
            // Stored as typed, not lowered by one, because 0 means no patch: patch 5 is kept as 5
            // and stands for program 4. The first parameter belongs to the patch, which is why the
            // controllers' values start at index 1.
            FState.ParamValues[0] = *value;
        } else if (name == "shown-page") {
            if (!value || *value < 1 || *value > model::NumPages) return outOf("1-8");
            FState.Settings.PageIndex = *value - 1;
        } else { // spare
            if (!value) return outOf("a whole number");
            FState.Settings.SpareSetting = *value;
        }
        return {};
    }

    std::string Page(const std::vector<TToken>& args, size_t lineNumber) {
        if (args.size() != 2 || args[0].HasValue || args[1].HasValue)
            return "'page' needs a page number 1-8 and a name in quotes";
        const auto page = Number(args[0].Key);
        if (!page || *page < 1 || *page > model::NumPages) return "page number '" + args[0].Key + "' is not 1-8";
        const int index = *page - 1;
        // Line numbers start at 1, so 0 can mean that the page has not been named yet. FCtrlLines
        // works the same way.
        if (FPageLines[index] != 0)
            return "page " + args[0].Key + " already named on line " + platform::FormatInt(FPageLines[index]);
        FPageLines[index] = lineNumber;
        // The page selector's rules: cut to 200 characters, an empty name is the default.
        FState.PageNames[index] = model::AcceptedPageName(index, platform::Utf8ToUtf16(args[1].Key));
        return {};
    }

    // Collects the words of the line first, in whatever order they come, then checks them in the
    // order they depend on each other: the type limits the number, type and number limit the
    // range, and the range limits the value. The state is touched only after the last check.
    std::string Ctrl(const std::vector<TToken>& args, size_t lineNumber) {
        enum class TState { Active, Deactivated, Unassigned };
        std::map<std::string, std::string> values;
        std::optional<TState> state;
        static const char* const keys[] = {"page", "slot", "type", "number", "range", "channel", "name", "short", "value"};
        for (const TToken& arg : args) {
            if (!arg.HasValue) {
                TState word;
                if (arg.Key == "active") word = TState::Active;
                else if (arg.Key == "deactivated" || arg.Key == "inactive") word = TState::Deactivated;
                else if (arg.Key == "unassigned") word = TState::Unassigned;
                else return "unknown word '" + arg.Key + "' (a key=value or active, deactivated, unassigned)";
                if (state) return "the controller's state is given twice";
                state = word;
                continue;
            }
            bool known = false;
            for (const char* key : keys) known = known || arg.Key == key;
            if (!known) return "unknown key '" + arg.Key + "'";
            // emplace leaves an existing entry alone and reports it, which is how a repeated key
            // is found.
            if (!values.emplace(arg.Key, arg.Value).second) return "'" + arg.Key + "' given twice";
        }
        for (const char* required : {"page", "slot", "type"})
            if (!values.count(required)) return std::string("'ctrl' needs ") + required + "=";

        const auto page = Number(values["page"]);
        if (!page || *page < 1 || *page > model::NumPages) return "page '" + values["page"] + "' is not 1-8";
        const auto slot = Number(values["slot"]);
        if (!slot || *slot < 1 || *slot > model::KnobsPerPage) return "slot '" + values["slot"] + "' is not 1-9";
        // The index runs through the pages slot by slot: page 2 slot 3 is 1 * 9 + 2 = 11.
        const int c = (*page - 1) * model::KnobsPerPage + (*slot - 1);
        if (FCtrlLines[c] != 0)
            return "page " + Int(*page) + " slot " + Int(*slot) + " is already set on line " + platform::FormatInt(FCtrlLines[c]);

        int32_t type = -1;
        for (int t = 0; t < model::NumCtrlTypes; ++t)
            if (values["type"] == TypeNames[t]) type = t;
        if (type < 0) return "unknown type '" + values["type"] + "' (cc, rpn, nrpn, aftertouch, note)";

        TMIDICtrl ctrl;
        ctrl.CtrlType = type;
        // A line that names no state means an active controller.
        const TState ctrlState = state.value_or(TState::Active);
        const int32_t numberLimit = model::CtrlNumberLimit(type);
        // Kept without the deactivated bit, because the range limit below is asked for the plain
        // number.
        int32_t number = -1;
        if (values.count("number")) {
            if (ctrlState == TState::Unassigned) return "an unassigned controller has no number";
            const auto n = Number(values["number"]);
            if (!n || *n < 0 || *n > numberLimit)
                return std::string(type == model::ctNote ? "velocity" : "number") + " '" + values["number"] +
                       "' is not 0-" + Int(numberLimit) + " for type " + TypeNames[type];
            // For a note this number is the velocity.
            number = *n;
        } else if (ctrlState != TState::Unassigned) {
            if (type != model::ctChanAftertouch)
                return std::string("type ") + TypeNames[type] + " needs number=" +
                       (type == model::ctNote ? " (the note velocity)" : "");
            number = 0; // channel aftertouch does not use its number
        }
        // Unassigned is the number -1. Deactivating sets a bit on top of the number, so the number
        // itself survives and FormatState can write it again.
        ctrl.Number = ctrlState == TState::Unassigned ? -1
                      : ctrlState == TState::Deactivated ? (number | model::CtrlDeactivatedBit)
                                                         : number;

        // Without range= the limits of a default record stay. The highest maximum depends on type
        // and number, so this has to come after both.
        if (values.count("range")) {
            if (!ParseRange(values["range"], ctrl.Min, ctrl.Max))
                return "range '" + values["range"] + "' is not MIN-MAX";
            const int32_t maxLimit = model::CtrlMaxLimit(type, number);
            if (ctrl.Min < 0) return "range minimum " + Int(ctrl.Min) + " is below 0";
            if (ctrl.Max > maxLimit) {
                if (type == model::ctNote) return "a note knob's range ends at 127 at most";
                if (maxLimit == 127)
                    return "a range above 127 makes CC " + Int(number) + " 14-bit, which needs a number below 32";
                return "range maximum " + Int(ctrl.Max) + " is above 16383";
            }
            if (ctrl.Max < ctrl.Min + 1) return "range '" + values["range"] + "' needs a maximum above the minimum";
        }

        // Leaving the key out and writing '-' have the same effect: the default record's channel
        // is kept.
        if (values.count("channel") && values["channel"] != "-") {
            const auto channel = Number(values["channel"]);
            if (!channel || *channel < 1 || *channel > 16) return "channel '" + values["channel"] + "' is not 1-16 or '-'";
            ctrl.Channel = *channel - 1;
        }
        // A missing name takes the default of the type, while name="" is kept as an empty name.
        // FormatState therefore writes both names even when they are empty.
        ctrl.Name = values.count("name") ? platform::Utf8ToUtf16(values["name"]) : model::CtrlTypeDefaultNames[type];
        ctrl.ShortName = values.count("short") ? platform::Utf8ToUtf16(values["short"]) : model::CtrlTypeDefaultShortNames[type];

        // Without value= the controller starts at its minimum. With range=10-20, a value of 9 is
        // refused and 10 is accepted.
        int32_t value = ctrl.Min;
        if (values.count("value")) {
            const auto v = Number(values["value"]);
            if (!v || *v < ctrl.Min || *v > ctrl.Max)
                return "value '" + values["value"] + "' is not within the range " + Int(ctrl.Min) + "-" + Int(ctrl.Max);
            value = *v;
        }
        // The slot counts as taken only from here, so a line that failed does not make a later
        // line for the same slot a duplicate. The value goes one place further than the
        // controller, behind the patch: controller 11 has parameter 12.
        FCtrlLines[c] = lineNumber;
        FState.Ctrls[c] = ctrl;
        FState.ParamValues[c + 1] = value;
        return {};
    }

    TStateRecord FState = NewStateRecord();
    std::vector<std::string> FErrors;
    std::map<std::string, size_t> FSettingLines;
    size_t FPageLines[model::NumPages] = {};
    size_t FCtrlLines[model::NumCtrls] = {};
};

} // namespace

const char* SetupTypeName(int32_t ctrlType) {
    // A type from a foreign state may lie outside the table, so the index is checked before it is
    // used.
    return ctrlType >= 0 && ctrlType < model::NumCtrlTypes ? TypeNames[ctrlType] : "?";
}

TStateRecord NewStateRecord() {
    TStateRecord state;
    for (int p = 0; p < model::NumPages; ++p) state.PageNames[p] = model::DefaultPageName(p);
    return state;
}

TSetupResult ParseSetup(std::string_view text) { return TSetupParser().Run(text); }

std::string FormatState(const TStateRecord& state) {
    // Writes -1 as '-', the form the bank statement reads.
    auto optional7 = [](int32_t value) { return value == -1 ? std::string("-") : Int(value); };
    std::string out = "# Quillon state\n";
    // Widened to 64 bits before adding 1, so that even the largest 32-bit value from a foreign
    // state does not overflow.
    out += "channel " + Int(int64_t{state.Settings.MidiChannel} + 1) + "\n";
    out += "port " + Int(state.Settings.PortNumber) + "\n";
    out += "bank " + optional7(state.Settings.BankMSB) + " " + optional7(state.Settings.BankLSB) + "\n";
    out += "patch " + Int(state.ParamValues[0]);
    // The program number follows '#', so it is a comment for the reader and is ignored when the
    // text is parsed.
    if (state.ParamValues[0] >= 1 && state.ParamValues[0] <= 128) out += "  # program " + Int(state.ParamValues[0] - 1);
    out += "\n";
    std::string options;
    if (state.Settings.SendPanVolPitch) options += " panvolpitch";
    if (state.Settings.MapColorToChannel) options += " colorchannel";
    out += "options" + (options.empty() ? std::string(" none") : options) + "\n";
    out += "shown-page " + Int(int64_t{state.Settings.PageIndex} + 1) + "\n";
    // A setting of -1 has no line, and reading the text back then leaves what NewStateRecord
    // holds.
    if (state.Settings.SpareSetting != -1) out += "spare " + Int(state.Settings.SpareSetting) + "\n";
    for (int p = 0; p < model::NumPages; ++p) out += "page " + Int(p + 1) + " " + Quote(state.PageNames[p]) + "\n";

    for (int c = 0; c < model::NumCtrls; ++c) {
        const TMIDICtrl& ctrl = state.Ctrls[c];
        // Unassigned controllers with no names are left out, and with them their parameter values.
        if (ctrl.IsUnassigned() && ctrl.Name.empty() && ctrl.ShortName.empty()) continue;
        // Undoes the index made in Ctrl: 11 / 9 + 1 is page 2 and 11 % 9 + 1 is slot 3.
        out += "ctrl page=" + Int(c / model::KnobsPerPage + 1) + " slot=" + Int(c % model::KnobsPerPage + 1);
        out += " type=";
        // An unknown type is written as its bare number. It stays visible in the text, and
        // ParseSetup refuses it.
        out += ctrl.CtrlType >= 0 && ctrl.CtrlType < model::NumCtrlTypes ? TypeNames[ctrl.CtrlType] : Int(ctrl.CtrlType);
        // Ctrl refuses a number on an unassigned controller, so none is written for one.
        if (!ctrl.IsUnassigned()) out += " number=" + Int(ctrl.PlainNumber());
        out += " range=" + Int(ctrl.Min) + "-" + Int(ctrl.Max);
        out += " channel=" + (ctrl.Channel == -1 ? std::string("-") : Int(int64_t{ctrl.Channel} + 1));
        out += ctrl.IsUnassigned() ? " unassigned" : ctrl.IsActive() ? " active" : " deactivated";
        out += " name=" + Quote(ctrl.Name) + " short=" + Quote(ctrl.ShortName);
        out += " value=" + Int(state.ParamValues[c + 1]) + "\n";
    }
    return out;
}

} // namespace quillon::host
