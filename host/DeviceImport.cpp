#include "host/DeviceImport.h"

#include <algorithm>
#include <optional>

#include "host/Csv.h"
#include "host/SetupFile.h"
#include "model/CtrlLimits.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextCodec.h"

namespace quillon::host {

using model::TMIDICtrl;
using model::TStateRecord;

namespace {

// Words of this length or less are not picked for cutting, which is also what lets the cutting
// loop in ShortenName end.
constexpr size_t MinWordLength = 3;

// The result is a view into the caller's text and lives no longer than that text. Only spaces and
// tabs go; line breaks from a quoted field stay.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through untouched.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Abbreviations synthesizer panels commonly print, used before any letter is cut.
struct TAbbreviation {
    const char16_t* Word;
    const char16_t* Short;
};
// Both columns must be lower-case: Abbreviate compares Word with a lower-cased word, and raises
// the first letter of Short by arithmetic that holds only for a-z.
constexpr TAbbreviation Abbreviations[] = {
    {u"amount", u"amt"},       {u"arpeggiator", u"arp"},  {u"attack", u"atk"},
    {u"control", u"ctl"},      {u"controller", u"ctrl"},  {u"decay", u"dcy"},
    {u"delay", u"dly"},        {u"depth", u"dpt"},        {u"destination", u"dest"},
    {u"envelope", u"env"},     {u"external", u"ext"},     {u"feedback", u"fdbk"},
    {u"filter", u"filt"},      {u"frequency", u"freq"},   {u"keyboard", u"kbd"},
    {u"level", u"lvl"},        {u"modulation", u"mod"},   {u"multiplier", u"mult"},
    {u"number", u"num"},       {u"octave", u"oct"},       {u"oscillator", u"osc"},
    {u"parameter", u"param"},  {u"portamento", u"porta"}, {u"pressure", u"press"},
    {u"programmable", u"prog"}, {u"release", u"rel"},     {u"resonance", u"res"},
    {u"reverb", u"rev"},       {u"select", u"sel"},       {u"sequencer", u"seq"},
    {u"source", u"src"},       {u"sustain", u"sus"},      {u"tracking", u"trk"},
    {u"velocity", u"vel"},     {u"volume", u"vol"},       {u"waveform", u"wave"},
};

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The abbreviation of a word, with the case of the word's first letter; the word itself
// when there is none.
std::u16string Abbreviate(const std::u16string& word) {
    std::u16string lower = word;
    for (char16_t& c : lower) c = LowerAscii(c);
    for (const TAbbreviation& a : Abbreviations) {
        // Whole words only: "Levels" or "Envelope/" finds no entry and stays as it is.
        if (lower != a.Word) continue;
        std::u16string result = a.Short;
        // Only the first letter's case carries over, so "ENVELOPE" becomes "Env".
        if (word[0] >= u'A' && word[0] <= u'Z') result[0] = static_cast<char16_t>(result[0] - u'a' + u'A');
        return result;
    }
    return word;
}

bool IsTrailingMark(char16_t c) { return c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u'&' || c == u'+'; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsLowerVowel(char16_t c) { return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u'; }

// The columns of the file, found by header name.
struct TColumns {
    // The order must match Names, since a column's enum value indexes both Names and Index. Count
    // stays last because it sizes them.
    enum TColumn {
        Manufacturer, Device, Section, Name, CcMsb, CcLsb, CcMin, CcMax, CcDefault,
        NrpnMsb, NrpnLsb, NrpnMin, NrpnMax, NrpnDefault, Count
    };
    static constexpr const char* Names[Count] = {
        "manufacturer", "device", "section", "parameter_name", "cc_msb", "cc_lsb", "cc_min_value",
        "cc_max_value", "cc_default_value", "nrpn_msb", "nrpn_lsb", "nrpn_min_value",
        "nrpn_max_value", "nrpn_default_value"};
    // Position of each known column in the header row, or -1 when the header lacks it.
    int Index[Count];

    explicit TColumns(const std::vector<std::string>& header) {
        std::fill(std::begin(Index), std::end(Index), -1);
        for (size_t i = 0; i < header.size(); ++i) {
            const std::string name = Lower(Trim(header[i]));
            // When a header name occurs twice, the first column wins.
            for (int c = 0; c < Count; ++c)
                if (name == Names[c] && Index[c] < 0) Index[c] = static_cast<int>(i);
        }
    }
    std::string_view Field(const TCsvRow& row, TColumn column) const {
        const int i = Index[column];
        // A missing column and a row shorter than the header both read as an empty field, so the
        // row checks need not tell them apart.
        if (i < 0 || static_cast<size_t>(i) >= row.Fields.size()) return {};
        return Trim(row.Fields[i]);
    }
};

// A number field: empty, a whole number, or a problem.
struct TNumber {
    std::optional<int32_t> Value;
    bool Bad = false;
};

// One valid row, ready to be placed.
struct TImportRow {
    size_t Line = 0;
    std::string Section;
    TMIDICtrl Ctrl;
    int32_t Value = 0;
};

// Reads one row into a controller; answers the problem that makes it malformed, if any.
// Notes on rows that are imported anyway go to notes.
class TRowReader {
public:
    // Keeps references only; the columns and the row must outlive the reader.
    TRowReader(const TColumns& columns, const TCsvRow& row) : FColumns(columns), FRow(row) {}

    // An empty answer means success. After a problem, out may be partly filled and must be
    // discarded, as ImportDevice does.
    std::string Read(TImportRow& out, std::vector<std::string>& notes) {
        const std::string_view name = Field(TColumns::Name);
        if (name.empty()) return "no parameter_name";
        out.Line = FRow.Line;
        out.Section = std::string(Field(TColumns::Section));
        out.Ctrl.Name = platform::Utf8ToUtf16(name);
        out.Ctrl.ShortName = ShortenName(out.Ctrl.Name);
        out.Ctrl.Channel = -1;
        // CC is tried first, so a row that fills both MSB columns becomes a continuous controller
        // and its NRPN columns are not read.
        if (!Field(TColumns::CcMsb).empty()) return ReadCc(out, notes);
        if (!Field(TColumns::NrpnMsb).empty()) return ReadNrpn(out);
        return "neither cc_msb nor nrpn_msb";
    }

private:
    std::string_view Field(TColumns::TColumn column) const { return FColumns.Field(FRow, column); }

    // Reads a number column into value; answers a problem text when it is not a whole
    // number within low..high.
    std::string Number(TColumns::TColumn column, int32_t low, int32_t high, std::optional<int32_t>& value) const {
        // An empty field is no problem: value stays unset and the caller picks the default. The
        // MSB readers may dereference without a test because Read calls them only when that field
        // has text.
        value.reset();
        const std::string_view text = Field(column);
        if (text.empty()) return {};
        const auto number = platform::ParseDecimalInt(text);
        const std::string name = TColumns::Names[column];
        if (!number) return name + " '" + std::string(text) + "' is not a whole number";
        if (*number < low || *number > high)
            return name + " " + platform::FormatInt(*number) + " is not " + platform::FormatInt(low) + "-" + platform::FormatInt(high);
        value = number;
        return {};
    }

    static std::string Range(TImportRow& out, int32_t low, int32_t high, std::optional<int32_t> def) {
        // Also rejects a single-value range such as 5-5. A row that gives a minimum of 127 or more
        // but no maximum ends here too, since the maximum then defaults to 127.
        if (high < low + 1)
            return "range " + platform::FormatInt(low) + "-" + platform::FormatInt(high) + " has no maximum above its minimum";
        out.Ctrl.Min = low;
        out.Ctrl.Max = high;
        out.Value = def ? std::clamp(*def, low, high) : low;
        return {};
    }

    std::string ReadCc(TImportRow& out, std::vector<std::string>& notes) const {
        std::optional<int32_t> msb, lsb, low, high, def;
        if (auto e = Number(TColumns::CcMsb, 0, model::CtrlNumberLimit(model::ctContinuous), msb); !e.empty())
            return e;
        if (auto e = Number(TColumns::CcLsb, 0, 127, lsb); !e.empty()) return e;
        // 14-bit where the plugin can send it so: an MSB whose range may go above 127.
        const bool fourteen =
            lsb && model::CtrlMaxLimit(model::ctContinuous, *msb) > 127 && *lsb == *msb + 32;
        // The note is added before the range is checked, so a row may be noted here and still be
        // skipped, giving two warnings for one line.
        if (lsb && !fourteen)
            notes.push_back("cc_lsb " + platform::FormatInt(*lsb) + " is not cc_msb + 32: imported as 7-bit CC " +
                            platform::FormatInt(*msb));
        out.Ctrl.CtrlType = model::ctContinuous;
        out.Ctrl.Number = *msb;

        // The maximum decides the units of a 14-bit controller's range.
        if (auto e = Number(TColumns::CcMax, 0, fourteen ? model::CtrlMaxLimit(model::ctContinuous, *msb) : 127, high);
            !e.empty())
            return e;
        // This is why the maximum is read before the minimum: it sets the minimum's upper limit.
        // On a 14-bit controller a maximum of 127, or none, means MSB steps and a minimum up to
        // 127, while 1000 means full values and a minimum up to 16383.
        const bool msbSteps = !fourteen || !high || *high <= 127;
        const int32_t limit = msbSteps ? 127 : 16383;
        if (auto e = Number(TColumns::CcMin, 0, limit, low); !e.empty()) return e;
        // The default may lie anywhere: it is clamped to the range.
        if (auto e = Number(TColumns::CcDefault, INT32_MIN, INT32_MAX, def); !e.empty()) return e;
        int32_t min = low.value_or(0);
        int32_t max = high.value_or(127);
        if (fourteen && msbSteps) {
            // Must come before the widening, which would hide an empty range: 64-64 would turn
            // into 8192-8319 and pass. Checked here, the message also shows the numbers as the
            // file has them.
            if (max < min + 1) return Range(out, min, max, def);
            // With minimum 10, maximum 20 and default 15 this gives 1280-2687 and default 1920.
            // The added 127 lets the top step reach its last LSB value.
            min *= 128;
            max = max * 128 + 127;
            // The default may be any 32-bit number, so the product is formed in 64 bits and
            // brought back; Range then clamps it to the controller's range.
            if (def) def = static_cast<int32_t>(std::clamp<int64_t>(int64_t{*def} * 128, INT32_MIN, INT32_MAX));
        }
        return Range(out, min, max, def);
    }

    std::string ReadNrpn(TImportRow& out) const {
        std::optional<int32_t> msb, lsb, low, high, def;
        if (auto e = Number(TColumns::NrpnMsb, 0, 127, msb); !e.empty()) return e;
        if (auto e = Number(TColumns::NrpnLsb, 0, 127, lsb); !e.empty()) return e;
        const int32_t limit = model::CtrlMaxLimit(model::ctNonRegistered, 0);
        if (auto e = Number(TColumns::NrpnMin, 0, limit, low); !e.empty()) return e;
        if (auto e = Number(TColumns::NrpnMax, 0, limit, high); !e.empty()) return e;
        if (auto e = Number(TColumns::NrpnDefault, INT32_MIN, INT32_MAX, def); !e.empty()) return e;
        out.Ctrl.CtrlType = model::ctNonRegistered;
        // MSB 1 with LSB 20 gives 148; the largest pair, 127 and 127, gives 16383.
        out.Ctrl.Number = *msb * 128 + lsb.value_or(0);
        return Range(out, low.value_or(0), high.value_or(127), def);
    }

    const TColumns& FColumns;
    const TCsvRow& FRow;
};

} // namespace

std::string FormatLineNote(const TLineNote& note) { return "line " + platform::FormatInt(note.Line) + ": " + note.Text; }

TDeviceImportResult ImportDevice(std::string_view csvText) { return ImportDevice(csvText, NewStateRecord()); }

TDeviceImportResult ImportDevice(std::string_view csvText, const TStateRecord& base) {
    TDeviceImportResult result;
    result.State = base;
    // Controllers and page names come from a new record, so knobs and pages the file does not fill
    // keep nothing of the base.
    const TStateRecord fresh = NewStateRecord();
    result.State.Ctrls = fresh.Ctrls;
    result.State.PageNames = fresh.PageNames;
    // Element 0 keeps the base's value; the value of controller c lives at c + 1. ParamValues must
    // therefore hold at least one element.
    std::fill(result.State.ParamValues.begin() + 1, result.State.ParamValues.end(), 0);

    TCsvResult csv = ParseCsv(csvText);
    if (!csv.Error.empty()) {
        result.Error = csv.Error;
        return result;
    }
    if (csv.Rows.empty()) {
        result.Error = "the file is empty: no header row";
        return result;
    }
    const TColumns columns(csv.Rows.front().Fields);
    if (columns.Index[TColumns::Name] < 0) {
        // The header's own line is used rather than 1, because empty lines may come before it.
        result.Error = "line " + platform::FormatInt(csv.Rows.front().Line) + ": no parameter_name column in the header";
        return result;
    }
    if (columns.Index[TColumns::CcMsb] < 0 && columns.Index[TColumns::NrpnMsb] < 0) {
        result.Error = "line " + platform::FormatInt(csv.Rows.front().Line) + ": neither a cc_msb nor an nrpn_msb column in the header";
        return result;
    }

    // The next free knob. After a page's last knob is taken, slot equals KnobsPerPage and the move
    // to the next page waits until another row needs it.
    int page = 0;
    int slot = 0;
    bool first = true;
    std::string section;
    std::vector<std::u16string> pageSections[model::NumPages]; // each section once, in order
    auto addSection = [&pageSections](int p, const std::string& name) {
        if (name.empty()) return;
        const std::u16string text = platform::Utf8ToUtf16(name);
        std::vector<std::u16string>& names = pageSections[p];
        if (std::find(names.begin(), names.end(), text) == names.end()) names.push_back(text);
    };

    // The valid rows first, so placing a section can look at how many rows follow it.
    struct TPlaced {
        size_t Line;
        TImportRow Item;
    };
    std::vector<TPlaced> rows;
    for (size_t r = 1; r < csv.Rows.size(); ++r) {
        const TCsvRow& row = csv.Rows[r];
        // Read before the row is checked, so a row that is then skipped can still supply these.
        // The two are filled independently and may come from different rows.
        if (result.Manufacturer.empty()) result.Manufacturer = std::string(columns.Field(row, TColumns::Manufacturer));
        if (result.Device.empty()) result.Device = std::string(columns.Field(row, TColumns::Device));

        TImportRow item;
        std::vector<std::string> notes;
        const std::string problem = TRowReader(columns, row).Read(item, notes);
        for (std::string& note : notes) result.Warnings.push_back({row.Line, std::move(note)});
        if (!problem.empty()) {
            result.Warnings.push_back({row.Line, problem + "; row skipped"});
            continue;
        }
        rows.push_back({row.Line, std::move(item)});
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const TImportRow& item = rows[i].Item;
        bool sectionStarts = false;
        if (first || item.Section != section) {
            // A new section takes a new page where that fits: while pages remain and the
            // rows still to come fit in the knobs left after skipping the rest of this page.
            const size_t rowsLeft = rows.size() - i;
            // With eight pages of nine knobs, leaving page 0 after four knobs offers 7 x 9 = 63
            // more. If 63 rows remain, this one included, the section takes a new page; with 64 it
            // continues on the current one, so no row loses its place to the gap.
            const size_t knobsAfterSkip = static_cast<size_t>(model::NumPages - 1 - page) * model::KnobsPerPage;
            if (slot > 0 && page < model::NumPages - 1 && rowsLeft <= knobsAfterSkip) {
                ++page;
                slot = 0;
            }
            // Compared with the row before only, so sections in the order A, B, A count as three
            // starts.
            section = item.Section;
            sectionStarts = true;
            first = false;
        }
        if (slot == model::KnobsPerPage) {
            // Page and slot stay as they are once the last page is full, so later valid rows end
            // here as well and are listed rather than dropped.
            if (page == model::NumPages - 1) {
                result.NotFitted.push_back({rows[i].Line, platform::Utf16ToUtf8(item.Ctrl.Name)});
                continue;
            }
            ++page;
            slot = 0;
            sectionStarts = true; // a long section names the pages it continues on
        }
        // Runs only after both page moves above, so the name goes to the page the row really lands
        // on.
        if (sectionStarts) addSection(page, section);
        // Page 2, slot 3 is controller 21, with its value at element 22.
        const int c = page * model::KnobsPerPage + slot;
        result.State.Ctrls[c] = item.Ctrl;
        result.State.ParamValues[c + 1] = item.Value;
        ++slot;
        ++result.Imported;
    }
    for (int p = 0; p < model::NumPages; ++p) {
        std::u16string name;
        for (const std::u16string& section : pageSections[p]) name += (name.empty() ? u"" : u" / ") + section;
        // A page without section names is left alone and keeps the name from the new record.
        if (!name.empty()) result.State.PageNames[p] = model::CutPageName(name);
    }
    return result;
}

// Works on a list of words and goes through ever harsher steps, returning as soon as the text
// fits. The limit counts UTF-16 units, so a character outside the basic plane counts as two.
std::u16string ShortenName(std::u16string_view name, size_t limit) {
    std::vector<std::u16string> words;
    for (size_t i = 0; i < name.size();) {
        while (i < name.size() && IsSpace(name[i])) ++i;
        const size_t start = i;
        while (i < name.size() && !IsSpace(name[i])) ++i;
        if (i > start) words.emplace_back(name.substr(start, i - start));
    }
    // Counts one space between words and must agree with joined, which builds the text this length
    // is measured for.
    auto length = [&words]() {
        size_t total = words.empty() ? 0 : words.size() - 1;
        for (const std::u16string& word : words) total += word.size();
        return total;
    };
    auto joined = [&words]() {
        std::u16string text;
        for (const std::u16string& word : words) text += (text.empty() ? u"" : u" ") + word;
        return text;
    };

    if (length() <= limit) return joined();

    // Too long: brackets go and well-known words take their usual abbreviations.
    std::vector<std::u16string> kept;
    for (std::u16string& word : words) {
        // Brackets go before the lookup, so "(Envelope)" still finds its abbreviation. A word made
        // only of brackets disappears, which keeps the list free of empty words for the word[0]
        // and back() calls below.
        std::erase_if(word, [](char16_t c) { return c == u'(' || c == u')'; });
        if (!word.empty()) kept.push_back(Abbreviate(word));
    }
    words = std::move(kept);

    while (length() > limit) {
        // words.size() stands for "none found yet". For "Cycling env rise" (16 units) the first
        // word is cut to "Cyclin", then to "Cycli", which loses its vowel and leaves "Cycl", 13 in
        // all. "rise" is now equally long and comes later, so it becomes "ris" and the text fits
        // at 12.
        size_t longest = words.size();
        for (size_t w = 0; w < words.size(); ++w)
            if (words[w].size() > MinWordLength && (longest == words.size() || words[w].size() >= words[longest].size()))
                longest = w;
        // Reached when no word is long enough to cut, though the text is still over the limit;
        // packing takes over.
        if (longest == words.size()) break;
        std::u16string& word = words[longest];
        word.pop_back();
        if (word.back() >= 0xD800 && word.back() <= 0xDBFF) word.pop_back(); // whole characters only
        while (word.size() > MinWordLength && IsLowerVowel(word.back())) word.pop_back();
        while (word.size() > 1 && IsTrailingMark(word.back())) word.pop_back(); // "Feedback/" reads as "Feedback"

    }
    if (length() <= limit) return joined();

    // "Filter envelope velocity amount" arrives as "Fil env vel amt", 15 units with nothing left
    // to cut, and packs to exactly 12. The first word keeps its case, and only ASCII letters are
    // raised.
    std::u16string packed;
    for (std::u16string word : words) {
        if (!packed.empty() && word[0] >= u'a' && word[0] <= u'z') word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
        packed += word;
    }
    if (packed.size() > limit) {
        packed.resize(limit);
        // Never leave the first half of a surrogate pair at the end.
        if (!packed.empty() && packed.back() >= 0xD800 && packed.back() <= 0xDBFF) packed.pop_back();
    }
    return packed;
}

} // namespace quillon::host
