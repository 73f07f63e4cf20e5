#pragma once
// The fonts text fields can name: the device fonts ("_sans", "_serif", "_typewriter") and the game's own
// named fonts, listed in fonts.txt of the font folder and loaded from there through fontconfig.
#include <map>
#include <set>
#include <string>

typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoContext PangoContext;

namespace platform {

struct FontFace {
    std::string family;
    bool bold = false;
};

class FontRegistry {
  public:
    static FontRegistry& gI();

    // Reads "fonts.txt" of the folder and registers its font files. Safe to call again with another folder.
    bool loadFontDir(const std::string& dir);
    void addFont(const std::string& name, const std::string& family, bool bold = false);

    // The face for a text format's font name. A "--N" variant suffix shares its base's face; another
    // name not listed is taken as an installed family (fontconfig substitutes it when missing), and an
    // unknown "_" name falls back to "_sans".
    FontFace resolve(const std::string& name) const;
    bool has(const std::string& name) const { return fonts_.count(name) != 0; }

    // The shared pango context that every text layout is made in (hinting off, so metrics do not
    // depend on the scale the text is drawn at).
    PangoContext* context();

    // Changes whenever fonts are added, so cached layouts know to rebuild.
    unsigned generation() const { return generation_; }

    static std::string defaultFontDir();

  private:
    FontRegistry();
    void ensureLoaded();
    void resetFontMap();

    std::map<std::string, FontFace> fonts_;
    std::set<std::string> fontFiles_;  // the font files given to fontconfig, by canonical path
    bool loadedDefault_ = false;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    unsigned generation_ = 1;
};

}  // namespace platform
