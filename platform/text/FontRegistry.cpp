/*
 * Maps font names to faces and owns the pango context used to lay them out. loadFontDir reads a
 * folder's list, hands new font files to fontconfig and drops the current context, so the next
 * call of context() builds one that sees them. The default folder is loaded by the first context()
 * call, not by resolve, which answers from the names registered so far.
 */
#include "platform/text/FontRegistry.hpp"

#include "platform/runtime/InstallFolders.hpp"

#include "utils/Strings.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

FontRegistry& FontRegistry::gI() {
    static FontRegistry instance;
    return instance;
}

FontRegistry::FontRegistry() {
    // These entries may be overwritten but are not erased, so the last fallback in resolve finds
    // "_sans".
    fonts_["_sans"] = {"DejaVu Sans", false};
    fonts_["_serif"] = {"DejaVu Serif", false};
    fonts_["_typewriter"] = {"DejaVu Sans Mono", false};
}

std::string FontRegistry::defaultFontDir() {
    if (const char* env = std::getenv("GALDRUN_FONT_DIR"); env && *env) return env;
    return InstallFolders::fontFolder().string();
}

void FontRegistry::addFont(const std::string& name, const std::string& family, bool bold) {
    fonts_[name] = {family, bold};
}

bool FontRegistry::loadFontDir(const std::string& dir) {
    std::ifstream in(std::filesystem::path(dir) / "fonts.txt");
    // False means only that the list could not be opened; unusable lines are skipped and the
    // result is still true.
    if (!in) return false;
    bool addedFile = false;
    std::string line;
    while (std::getline(in, line)) {
        line = utils::trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        // Columns are name, family, file and weight. "A|B||bold" splits into "A", "B", "" and
        // "bold": a bold face of family B with no file to load.
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '|')) cols.push_back(utils::trimmed(col));
        if (cols.size() < 2 || cols[0].empty() || cols[1].empty()) continue;
        const std::string file = cols.size() > 2 ? cols[2] : std::string();
        const bool bold = cols.size() > 3 && cols[3] == "bold";
        if (!file.empty()) {
            // Only plain file names inside the font folder are loaded.
            if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) continue;
            std::filesystem::path p = std::filesystem::path(dir) / file;
            // A missing file drops the whole line, so its name is not registered either.
            if (!std::filesystem::is_regular_file(p)) continue;
            // A file is handed to fontconfig once, whatever names list it and however the folder is spelt:
            // fontconfig would add its faces again, and the font map would be rebuilt for nothing.
            std::error_code ec;
            std::filesystem::path key = std::filesystem::canonical(p, ec);
            if (ec) key = p.lexically_normal();
            // A file fontconfig refuses is not recorded, so a later load tries it again; its name
            // is still registered below.
            if (!fontFiles_.count(key.string()) &&
                FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(p.c_str()))) {
                fontFiles_.insert(key.string());
                addedFile = true;
            }
        }
        fonts_[cols[0]] = {cols[1], bold};
    }
    // Done once after the whole list, since each reset discards the context and makes cached
    // layouts rebuild.
    if (addedFile) resetFontMap();
    return true;
}

void FontRegistry::ensureLoaded() {
    if (loadedDefault_) return;
    // Set before loading, so a folder without a list is not tried again on each context() call.
    loadedDefault_ = true;
    loadFontDir(defaultFontDir());
}

FontFace FontRegistry::resolve(const std::string& name) const {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second;
    // "Name--2" style variants share the base font.
    if (size_t p = name.rfind("--"); p != std::string::npos && p > 0) {
        it = fonts_.find(name.substr(0, p));
        if (it != fonts_.end()) return it->second;
    }
    if (!name.empty() && name[0] != '_') return {name, false};  // an installed family by its own name
    return fonts_.at("_sans");
}

void FontRegistry::resetFontMap() {
    // Pointers handed out by context() earlier must be fetched again after this.
    if (context_) g_object_unref(context_);
    if (fontMap_) g_object_unref(fontMap_);
    context_ = nullptr;
    fontMap_ = nullptr;
    ++generation_;
}

PangoContext* FontRegistry::context() {
    ensureLoaded();
    if (!context_) {
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context_, opts);
        cairo_font_options_destroy(opts);
        // At 72 dots per inch one point is one unit: size 12 gives 12 units, where 96 would give
        // 16.
        pango_cairo_context_set_resolution(context_, 72.0);
        // Keeps fractional glyph positions, so advances are not rounded to whole units.
        pango_context_set_round_glyph_positions(context_, FALSE);
    }
    return context_;
}

}  // namespace platform
