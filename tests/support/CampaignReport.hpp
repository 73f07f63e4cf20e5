/*
 * Turns the per-map results of a campaign run into text and a picture. The class holds no state:
 * its static methods take the results in list order, so a row or chart column follows the place in
 * the list, not the position field. The progress line, table and CSV share one formatter for the
 * damage factor. The chart is drawn in memory and saved as a PNG only at the end.
 */
#pragma once
// What the campaign report tells of a campaign run (tests/support/CampaignRun.hpp): a progress line per
// map, the table of every map, the same as CSV (campaign.csv) and a chart of the lives left and the
// player's level per map drawn with cairo (campaign.png).
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/CampaignRun.hpp"

namespace map_runner {

class CampaignReport {
  public:
    // The names stand in the order csv() writes its fields; change both together.
    static constexpr const char* CSV_HEADER =
        "position,map,won,tries,lives_left,gold_left,level,damage_factor";

    // Rounds to three decimals and pads with zeros: 1.05 gives "1.050".
    static std::string factorText(double f) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.3f", f);
        return buffer;
    }

    // "[3/6] Map_6: won in 1 try, 7 lives, 120 gold left, level 4, damage x1.050"
    static std::string progressLine(const CampaignMapResult& m, std::size_t done, std::size_t total) {
        return "[" + std::to_string(done) + "/" + std::to_string(total) + "] " + m.map + ": " +
               (m.won ? "won" : "lost") + " in " + std::to_string(m.tries) +
               (m.tries == 1 ? " try, " : " tries, ") + std::to_string(m.livesLeft) + " lives, " +
               std::to_string(m.goldLeft) + " gold left, level " + std::to_string(m.level) + ", damage x" +
               factorText(m.damageFactor);
    }

    static std::string table(const std::vector<CampaignMapResult>& results) {
        // Header and rows use the same widths, which keeps the columns aligned. Widths are
        // minimums: a map name over 8 characters pushes its row to the right, and snprintf cuts at
        // 159 characters.
        char line[160];
        std::snprintf(line, sizeof line, "%-4s %-8s %-5s %5s %6s %6s %6s %8s\n", "pos", "map", "won", "tries",
                      "lives", "gold", "level", "damage");
        std::string out = line;
        for (const auto& m : results) {
            std::snprintf(line, sizeof line, "%-4d %-8s %-5s %5d %6d %6d %6d %8s\n", m.position,
                          m.map.c_str(), m.won ? "yes" : "no", m.tries, m.livesLeft, m.goldLeft, m.level,
                          factorText(m.damageFactor).c_str());
            out += line;
        }
        return out;
    }

    static std::string csv(const std::vector<CampaignMapResult>& results) {
        std::string out = std::string(CSV_HEADER) + "\n";
        // Fields go out unquoted, so a map name must hold no comma or line break.
        for (const auto& m : results)
            out += std::to_string(m.position) + "," + m.map + "," + (m.won ? "1" : "0") + "," +
                   std::to_string(m.tries) + "," + std::to_string(m.livesLeft) + "," +
                   std::to_string(m.goldLeft) + "," + std::to_string(m.level) + "," +
                   factorText(m.damageFactor) + "\n";
        return out;
    }

    static bool writeCsv(const std::vector<CampaignMapResult>& results, const std::filesystem::path& file) {
        // Binary mode keeps the "\n" line ends on every platform. A file that can't be opened, say
        // for a missing folder, gives false.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << csv(results);
        return static_cast<bool>(out);
    }

    // Bars of the lives left (green for a won map, red for a lost one) on the left scale, the level as
    // a line on the right scale, one column per map named under it.
    static bool writeChart(const std::vector<CampaignMapResult>& results, const std::filesystem::path& file,
                           int livesMax = 10) {
        // At least one column, so an empty list still draws its axes and step never divides by
        // zero.
        const int columns = std::max<int>(1, static_cast<int>(results.size()));
        const double left = 60, right = 60, top = 50, bottom = 70;
        // Twenty maps make 120 + 34 * 20 = 800 pixels; ten stay at the least width of 640 and get
        // 52 pixels each.
        const double width = std::max(640.0, left + right + 34.0 * columns), height = 400;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                              static_cast<int>(height));
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const double plotW = width - left - right, plotH = height - top - bottom;
        const double step = plotW / columns;
        int levelMax = 1;
        for (const auto& m : results) levelMax = std::max(levelMax, m.level);
        levelMax = (levelMax + 4) / 5 * 5;  // whole steps on the scale
        // The argument is only the least top of the scale: a map with more lives raises it, and 12
        // is then rounded up to 15.
        for (const auto& m : results) livesMax = std::max(livesMax, m.livesLeft);
        livesMax = (livesMax + 4) / 5 * 5;
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // Title and axes.
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_font_size(cr, 16);
        cairo_move_to(cr, left, 28);
        cairo_show_text(cr, "Campaign run: lives left (bars) and level (line) per map");
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, left, top);
        cairo_line_to(cr, left, top + plotH);
        cairo_line_to(cr, left + plotW, top + plotH);
        cairo_line_to(cr, left + plotW, top);
        cairo_stroke(cr);
        cairo_set_font_size(cr, 11);
        for (int k = 0; k <= 5; ++k) {
            // y grows downwards, so k = 0 is the bottom line. Both maxima are multiples of 5,
            // which makes the labels exact: 15 gives 0, 3, 6, 9, 12, 15.
            const double y = top + plotH - plotH * k / 5;
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
            cairo_move_to(cr, left, y);
            cairo_line_to(cr, left + plotW, y);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.1, 0.4, 0.1);
            cairo_move_to(cr, 8, y + 4);
            cairo_show_text(cr, std::to_string(livesMax * k / 5).c_str());
            cairo_set_source_rgb(cr, 0.1, 0.2, 0.6);
            cairo_move_to(cr, left + plotW + 8, y + 4);
            cairo_show_text(cr, std::to_string(levelMax * k / 5).c_str());
        }
        cairo_set_source_rgb(cr, 0.1, 0.4, 0.1);
        cairo_move_to(cr, 8, top - 10);
        cairo_show_text(cr, "lives");
        cairo_set_source_rgb(cr, 0.1, 0.2, 0.6);
        cairo_move_to(cr, left + plotW + 8, top - 10);
        cairo_show_text(cr, "level");
        for (int k = 0; k < static_cast<int>(results.size()); ++k) {
            const auto& m = results[static_cast<std::size_t>(k)];
            const double x = left + step * k;
            // plotH is a double, so no fraction is lost: 7 lives on a scale of 10 give 280 * 7 /
            // 10 = 196 pixels.
            const double h = plotH * m.livesLeft / livesMax;
            if (m.won)
                cairo_set_source_rgb(cr, 0.3, 0.7, 0.3);
            else
                cairo_set_source_rgb(cr, 0.85, 0.3, 0.25);
            cairo_rectangle(cr, x + step * 0.15, top + plotH - h, step * 0.7, h);
            cairo_fill(cr);
            if (!m.won) {  // a lost map shows a red stroke on the axis even without lives
                cairo_rectangle(cr, x + step * 0.15, top + plotH - 3, step * 0.7, 3);
                cairo_fill(cr);
            }
            // Without this save and its restore the rotation would carry over to later labels and
            // the level line.
            cairo_save(cr);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            cairo_move_to(cr, x + step * 0.6, top + plotH + 8);
            cairo_rotate(cr, 1.2);
            cairo_show_text(cr, (std::to_string(m.position) + " " + m.map).c_str());
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 0.1, 0.2, 0.6);
        cairo_set_line_width(cr, 2.5);
        for (int k = 0; k < static_cast<int>(results.size()); ++k) {
            const double x = left + step * (k + 0.5);
            const double y = top + plotH - plotH * results[static_cast<std::size_t>(k)].level / levelMax;
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        // The stroke and each fill empty the path, so no dot is joined to the one before. With a
        // single map the line has no length and the dot alone shows the level.
        for (int k = 0; k < static_cast<int>(results.size()); ++k) {
            const double x = left + step * (k + 0.5);
            const double y = top + plotH - plotH * results[static_cast<std::size_t>(k)].level / levelMax;
            cairo_arc(cr, x, y, 3.5, 0, 6.2832);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        // The surface outlives the context destroyed above. If cairo couldn't create it, its error
        // status comes out here and gives false.
        const bool ok = cairo_surface_write_to_png(surface, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return ok;
    }
};

}  // namespace map_runner
