/*
 * Turns the text of an input script into a list of steps and plays them through callbacks, frame
 * by frame. load reads a file and hands its text to parse, which gives a complete script or throws
 * at the first bad line. After that, frame is meant to be called once per frame: it runs the due
 * steps in order and stops at the first one that must still wait. Its position and counters carry
 * over between calls, so one script object plays through once.
 */
#include "app/InputScript.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app {

namespace {

// Reads the next whole number of the line. A missing word, text that is no number and a value too
// large for long all fail the extraction and end in the same error, where "what" names the
// operand.
long number(std::istringstream& in, int line, const char* what) {
    long v = 0;
    if (!(in >> v))
        throw std::invalid_argument("input script line " + std::to_string(line) + ": " + what + " expected");
    return v;
}

// A wait's state, or one of its states separated by "|".
bool matches(const std::string& wanted, const std::string& now) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = wanted.find('|', from);
        // Compares a whole piece, not a prefix, so "map" does not match the state "map+wave". For
        // "a|b" the first round compares one character from 0 and the second everything from 2.
        if (wanted.compare(from, bar == std::string::npos ? std::string::npos : bar - from, now) == 0)
            return true;
        if (bar == std::string::npos) return false;
        from = bar + 1;
    }
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are passed over, so that errors and steps carry
        // the line's real place in the file.
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string first;
        if (!(in >> first)) continue;
        Step s;
        s.line = lineNo;
        std::istringstream firstIn(first);
        s.frames = number(firstIn, lineNo, "a frame count");
        if (s.frames < 0)
            throw std::invalid_argument("input script line " + std::to_string(lineNo) +
                                        ": negative frame count");
        std::string word;
        if (!(in >> word))
            throw std::invalid_argument("input script line " + std::to_string(lineNo) + ": a step expected");
        if (word == "move" || word == "press" || word == "release" || word == "tap") {
            s.kind = word == "move"      ? Kind::Move
                     : word == "press"   ? Kind::Press
                     : word == "release" ? Kind::Release
                                         : Kind::Tap;
            s.x = static_cast<int>(number(in, lineNo, "x"));
            s.y = static_cast<int>(number(in, lineNo, "y"));
        } else if (word == "close") {
            s.kind = Kind::Close;
        } else if (word == "exit") {
            s.kind = Kind::Exit;
        } else if (word == "shot") {
            s.kind = Kind::Shot;
            in >> s.state;  // an optional name for this picture
        } else if (word == "wait") {
            s.kind = Kind::Wait;
            if (!(in >> s.state))
                throw std::invalid_argument("input script line " + std::to_string(lineNo) +
                                            ": a state expected");
            s.limit = number(in, lineNo, "a frame limit");
        } else if (word == "presents") {
            s.kind = Kind::Presents;
            s.x = static_cast<int>(number(in, lineNo, "a least count"));
            s.y = static_cast<int>(number(in, lineNo, "a greatest count"));
        } else if (word == "end") {
            s.kind = Kind::End;
            s.limit = number(in, lineNo, "a frame limit");
        } else {
            throw std::invalid_argument("input script line " + std::to_string(lineNo) + ": unknown step \"" +
                                        word + "\"");
        }
        // A leftover word is an error, so a line with one operand too many stops here instead of
        // running with part of it ignored.
        std::string extra;
        if (in >> extra)
            throw std::invalid_argument("input script line " + std::to_string(lineNo) + ": unexpected \"" +
                                        extra + "\"");
        script.steps_.push_back(std::move(s));
    }
    return script;
}

std::string InputScript::shotFile(const std::string& file, const std::string& name) {
    if (name.empty()) return file;
    const auto slash = file.find_last_of('/');
    const auto dot = file.find_last_of('.');
    // A dot in a folder's name is no extension: "out.d/F" has its dot at 3 and its slash at 5, so
    // the name "won" gives "out.d/F-won".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + "-" + name;
    return file.substr(0, dot) + "-" + name + file.substr(dot);
}

InputScript InputScript::load(const std::string& file) {
    // Binary mode may leave carriage returns at the line ends; parse skips them as white space.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read the input script " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::optional<std::string> InputScript::frame(const Actions& actions) {
    // The second half of the last frame's tap goes out first, so no step can come between its
    // press and its release.
    if (pendingRelease_) {
        if (actions.mouse) actions.mouse(Kind::Release, pendingRelease_->first, pendingRelease_->second);
        pendingRelease_.reset();
    }
    // Counts down from the frame after the end step: a limit of 3 goes to 2, 1 and 0, and the
    // fourth frame fails. Steps after the end step still run meanwhile.
    if (endLimit_ && --*endLimit_ < 0) return std::string("the game did not quit in time");
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        // A step that has run sets waited_ to 0 and the loop goes on, so a next step with 0 frames
        // runs in this same frame and one with 1 frame in the next.
        if (waited_ < s.frames) break;
        if (s.kind == Kind::Wait) {
            const std::string now = actions.state ? actions.state() : std::string();
            if (!matches(s.state, now)) {
                // With a limit of 2, two frames without the state pass and the third fails; a
                // limit of 0 wants the state at once. waited_ keeps growing meanwhile, so the step
                // stays due and is checked again next frame.
                if (++waitFrames_ > s.limit)
                    return "input script line " + std::to_string(s.line) + ": the game did not reach \"" +
                           s.state + "\" within " + std::to_string(s.limit) + " frames (it is \"" + now +
                           "\")";
                break;
            }
            waitFrames_ = 0;
        }
        switch (s.kind) {
            case Kind::Move:
            case Kind::Press:
            case Kind::Release:
                if (actions.mouse) actions.mouse(s.kind, s.x, s.y);
                break;
            case Kind::Tap:
                if (actions.mouse) {
                    actions.mouse(Kind::Move, s.x, s.y);
                    actions.mouse(Kind::Press, s.x, s.y);
                }
                pendingRelease_ = std::make_pair(s.x, s.y);
                break;
            case Kind::Close:
                if (actions.close) actions.close();
                break;
            case Kind::Exit:
                if (actions.exit) actions.exit();
                break;
            case Kind::Shot:
                if (actions.shot) actions.shot(s.state);
                break;
            case Kind::End:
                endLimit_ = s.limit;
                break;
            case Kind::Presents: {
                const long now = actions.presents ? actions.presents() : 0;
                // Only the frames since the previous presents step count: totals of 100 and then
                // 160 give 60 for the second step. Both bounds are allowed values.
                const long shown = now - presentsSeen_;
                presentsSeen_ = now;
                if (shown < s.x || shown > s.y)
                    return "input script line " + std::to_string(s.line) + ": the window showed " +
                           std::to_string(shown) + " frames, not " + std::to_string(s.x) + " to " +
                           std::to_string(s.y);
                break;
            }
            case Kind::Wait:
                break;
        }
        ++next_;
        waited_ = 0;
        if (pendingRelease_) {  // the release comes with the next frame
            // This frame already counts for the next step, so after a tap a wait of 0 and a wait
            // of 1 both mean the next frame, just after the release.
            ++waited_;
            return std::nullopt;
        }
    }
    ++waited_;
    return std::nullopt;
}

}  // namespace app
