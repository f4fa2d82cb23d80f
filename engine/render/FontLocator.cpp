// FontLocator: fontconfig look-up of a CJK-capable font.
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace wk {
namespace {

// Takes fontconfig's closest font and returns it only if it passes the file, family and language
// checks; otherwise the file stays empty. The pattern is edited in place but still belongs to the
// caller. The family may be null when requireFamily is false.
FontLocator::Found Match(FcPattern* pattern, bool requireFamily, const char* family) {
    FontLocator::Found found;
    // Both substitutions have to come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (!match) return found;
    FcChar8* file = nullptr;
    FcChar8* got = nullptr;
    FcLangSet* langs = nullptr;
    int index = 0;
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // FcFontMatch settles for the nearest font when the named one is missing, so the family is
    // compared afterwards.
    const bool familyOk = !requireFamily || (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
                                             FcStrCmpIgnoreCase(got, reinterpret_cast<const FcChar8*>(family)) == 0);
    // A fallback match must really cover Chinese, not just be the default font.
    bool zh = true;
    // A match without a language set keeps zh true; one listing only zh-tw differs just in
    // territory and passes too.
    if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch)
        zh = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
    if (hasFile && familyOk && zh) {
        // Copied into the string now, because file points into match, which is destroyed below.
        found.file = reinterpret_cast<const char*>(file);
        found.index = index;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

FontLocator::Found FontLocator::FindChineseFont() {
    if (!FcInit()) return {};
    const char* family = "WenQuanYi Micro Hei";
    FcPattern* byName = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    Found f = Match(byName, true, family);
    FcPatternDestroy(byName);
    if (!f.file.empty()) return f;
    FcPattern* byLang = FcPatternCreate();
    FcLangSet* ls = FcLangSetCreate();
    FcLangSetAdd(ls, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(byLang, FC_LANG, ls);
    FcLangSetDestroy(ls);
    f = Match(byLang, false, nullptr);
    FcPatternDestroy(byLang);
    return f;
}

}  // namespace wk
