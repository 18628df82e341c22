#include "toolkit/windows/menus/MenuBuilder.h"

#include <vector>

#include "toolkit/windows/menus/QuickMenuItem.h"

namespace quillon::toolkit::windows {

using platform::TMenuItem;

namespace {

char16_t& Separator() {
    static char16_t separator = u'\\';
    return separator;
}

std::u16string Upper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    return out;
}

std::vector<std::u16string> SplitPath(std::u16string_view path) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        const size_t at = path.find(Separator(), start);
        const size_t end = at == std::u16string_view::npos ? path.size() : at;
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        if (at == std::u16string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

bool IsPlain(const TMenuItem& item) { return item.Count() == 0; }

} // namespace

char16_t MenuPathSeparator() { return Separator(); }
void SetMenuPathSeparator(char16_t separator) { Separator() = separator; }

void BuildItems(TMenuItem& parent, const platform::TStringList& strings, const TMenuBuildArgs& args) {
    TMenuItem* level = &parent;
    int32_t insertAt = args.InsertAt < 0 ? parent.Count() : args.InsertAt;
    std::u16string previousPath;
    bool first = true;
    for (int32_t i = 0; i < strings.Count(); ++i) {
        const std::u16string& text = strings[i];
        const size_t cut = text.rfind(Separator());
        const std::u16string path = cut == std::u16string::npos ? std::u16string() : text.substr(0, cut);
        const std::u16string name = cut == std::u16string::npos ? text : text.substr(cut + 1);
        if (first || path != previousPath) {
            first = false;
            previousPath = path;
            level = &parent;
            insertAt = args.InsertAt < 0 ? parent.Count() : std::min(args.InsertAt, parent.Count());
            for (const std::u16string& element : SplitPath(path)) {
                if (args.Mode == bmTree) {
                    TMenuItem* sub = nullptr;
                    for (int32_t k = 0; k < level->Count(); ++k) {
                        TMenuItem* candidate = level->Items(k);
                        if (!IsPlain(*candidate) && candidate->Caption() == element) sub = candidate;
                    }
                    if (!sub) {
                        auto* made = new TQuickMenuItem();
                        made->SetCaption(element);
                        made->SetFlags(qmfNormalCaption);
                        int32_t at = level->Count();
                        for (int32_t k = 0; k < level->Count(); ++k)
                            if (IsPlain(*level->Items(k))) {
                                at = k;
                                break;
                            }
                        level->Insert(at, made);
                        sub = made;
                    }
                    level = sub;
                    insertAt = level->Count();
                } else {
                    const std::u16string title = u"-" + element;
                    int32_t found = -1;
                    for (int32_t k = 0; k < level->Count(); ++k)
                        if (level->Items(k)->Caption() == title) found = k;
                    if (found < 0) {
                        auto* made = new TQuickMenuItem();
                        made->SetCaption(title);
                        level->Add(made);
                        found = level->Count() - 1;
                    }
                    // After the separator and the items already under it.
                    insertAt = found + 1;
                    while (insertAt < level->Count() && !level->Items(insertAt)->Caption().starts_with(u"-")) ++insertAt;
                }
            }
        }
        auto* item = new TQuickMenuItem();
        item->SetCaption(name);
        if (Upper(name) == u"DEFAULT") item->SetDefault(true);
        if (!name.starts_with(u"-")) item->SetFlags(qmfNormalCaption);
        item->SetTag((args.TagsFromObjects ? strings.Objects(i) : i) + args.TagOffset);
        item->OnClick = args.OnClick;
        level->Insert(insertAt, item);
        ++insertAt;
        if (args.OnItemCreated) args.OnItemCreated(*item);
    }
}

} // namespace quillon::toolkit::windows
