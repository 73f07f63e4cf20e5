#pragma once
// Reads the hand-written art sources (assets/symbols/*.gsym) into the art model. The format is a small
// line-based language of our own; README.md in assets/symbols/ describes it.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "gen/assetgen/ArtModel.hpp"
#include "gen/assetgen/Families.hpp"

namespace tools::assetgen {

class SourceReader {
  public:
    // An error in a source, "file:line: what".
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit SourceReader(Library& lib) : lib_(lib), fam_(lib) {}

    // Reads one source file; throws Error naming the file and line on any error.
    void readFile(const std::filesystem::path& file);
    void readText(const std::string& text, const std::string& fileName);
    // After every file is read: checks that every placed symbol exists.
    void validate() const;

  private:
    struct Line {
        int number = 0;
        std::vector<std::string> tok;
        std::vector<bool> quoted;
    };

    [[noreturn]] void fail(const Line& l, const std::string& msg) const;
    std::uint32_t colour(const Line& l, const std::string& tok) const;
    double num(const Line& l, std::size_t i) const;
    double numText(const Line& l, const std::string& text) const;
    int wholeNum(const Line& l, std::size_t i) const;
    static bool isNum(const std::string& s);
    std::string qualify(const std::string& name) const;

    void parseStatement(std::size_t& i);
    void parseSymbol(std::size_t& i);
    void parseFigure(std::size_t& i);
    void parseUnit(std::size_t& i);
    void parseBody(std::size_t& i, std::vector<Placement>& out, int frames,
                   const std::string& terminator = "end");
    bool parseChild(std::size_t& i, std::vector<Placement>& out, int frames);
    void parseShapeCmds(std::size_t& i, std::vector<ShapeCmd>& out);
    std::size_t parseOpts(const Line& l, std::size_t k, Placement& p, int frames);
    TextSpec parseText(const Line& l, std::size_t k, std::size_t* stop = nullptr);

    Library& lib_;
    Families fam_;
    std::vector<Line> lines_;
    std::string file_;
    std::string package_;
    std::string path_ = "com.quorl.brast.parseid";
    std::map<std::string, std::uint32_t> palette_;
    std::map<std::string, Figure> figures_;
    std::map<std::string, std::string> where_;  // symbol id -> file:line of its definition
};

}  // namespace tools::assetgen
