/*
 * Looks up the game's texts by key and loads the language files behind them. loadFile() hands a
 * request to the fetcher, whose answer ends either in onLoaded(), which parses the XML into
 * strings_, or in errorComplete(), which logs the reason and calls loadFile() again until the try
 * count runs out. tr() reads strings_ once a file has loaded and otherwise falls back on texts
 * inside the key or on the default; translatePiped() and translateTree() bring texts already
 * placed in fields through it. The entries live in the singleton, while the try count, callbacks
 * and fetcher are static and outlive it.
 */
#include "i18n/I18n.hpp"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include <pugixml.hpp>

#include "i18n/NextFrameCall.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tools/system/AppFolders.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace i18n {

namespace {

constexpr std::string_view kMicro = "µ";  // the tag opener, U+00B5
constexpr std::string_view kPound = "£";  // the tag closer, U+00A3

// Changes ASCII letters only, whatever the locale, which is enough to turn a language code such as
// "fr" into the "FR" of a tag.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // find() matches an empty string at every position, so without this return the loop below
    // would not end.
    if (from.empty()) return;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the searched text is
        // not replaced again.
        pos += to.size();
    }
}

// All text below an element: its character data and that of its descendants, in document order.
// Walked without recursion, so that a deeply nested file cannot exhaust the stack.
void collectText(const pugi::xml_node& node, std::string& out) {
    pugi::xml_node c = node.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
        } else if (c.type() == pugi::node_element && c.first_child()) {
            // Goes down into an element that has children; one without children adds nothing and
            // is passed like a text node. For "a<b>c</b>d" the visits give "a", "c", "d", and out
            // becomes "acd".
            c = c.first_child();
            continue;
        }
        // At the end of a row of siblings, climbs until an ancestor has a next one. Coming back to
        // the starting node means that everything below it was visited; the walk must stop there,
        // or it would run on into the following entries.
        while (!c.next_sibling()) {
            c = c.parent();
            if (!c || c == node) return;
        }
        c = c.next_sibling();
    }
}

bool readFile(const std::string& url, std::string& text, std::string& error) {
    auto path = tools::system::AppFolders::findAsset(url);
    if (!path) {
        error = "file not found in " + tools::system::AppFolders::applicationFolder().string();
        return false;
    }
    try {
        // The size cap makes an oversized file a failed try with a reason, like a missing one,
        // instead of loading it whole.
        text = tools::system::AppFolders::readCapped(*path, I18n::MAX_FILE_BYTES);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

I18n::I18n() = default;
I18n::~I18n() = default;

I18n& I18n::instance() {
    if (!instance_) {
        // The constructor is private, so std::make_unique could not call it.
        instance_.reset(new I18n());
        tries_ = 0;
    }
    return *instance_;
}

void I18n::setCompleteCallback(Callback cb) {
    completeCallback_ = std::move(cb);
}
void I18n::setErrorCallback(Callback cb) {
    errorCallback_ = std::move(cb);
}
void I18n::setFetcher(Fetcher fetcher) {
    fetcher_ = std::move(fetcher);
}

I18n::Fetcher I18n::defaultFetcher() {
    return [](const std::string& url, std::function<void(std::optional<std::string>, std::string)> done) {
        // The file is read at once, during the call; only the answer waits for the next frame. The
        // lambda owns the text, the reason and the done callback, since the locals here are gone
        // by then.
        std::string text, error;
        bool ok = readFile(url, text, error);
        NextFrameCall::post(
            [ok, text = std::move(text), error = std::move(error), done = std::move(done)]() mutable {
                if (ok)
                    done(std::move(text), {});
                else
                    done(std::nullopt, std::move(error));
            });
    };
}

void I18n::loadFile(std::optional<std::string> request) {
    // Counted before instance() is called, which sets the count back to 0 when it makes the
    // singleton. A first load thus fetches at counts 0, 1 and 2, and gives up when the third
    // failure brings the count to 3.
    ++tries_;
    I18n& self = instance();
    if (tries_ >= MAX_TRIES) {
        std::fprintf(stderr, "I18n: language file %s could not be loaded (%s); the default texts are used\n",
                     self.request_ ? self.request_->c_str() : "(none)", self.lastError_.c_str());
        // The count starts again, so that a later load (another language) gets its own tries.
        tries_ = 0;
        if (errorCallback_) {
            platform::Event e(platform::Event::COMPLETE);
            // Runs a copy, so the callback may set another error callback, or none, while it runs.
            // The count is already back at 0, so it may also start a new load.
            Callback cb = errorCallback_;
            cb(e);
        }
        return;
    }
    // The request is kept for the retries, which come from errorComplete() without one.
    if (request) self.request_ = std::move(request);
    if (!self.request_) return;

    // The number, not a pointer, goes into the answer's lambda. When a second load starts before
    // the first has answered, the first finds a higher currentTry_ and is dropped, so an older
    // language cannot overwrite the newer one.
    const unsigned long long tryId = ++self.currentTry_;
    const std::string url = *self.request_;
    // A local copy keeps the fetcher alive during the call even if setFetcher() replaces it. A
    // fetcher that answers at once makes the retries nest inside this call, to a depth that
    // MAX_TRIES limits.
    Fetcher fetch = fetcher_ ? fetcher_ : defaultFetcher();
    fetch(url, [tryId](std::optional<std::string> text, std::string error) {
        if (!instance_ || instance_->currentTry_ != tryId) return;  // a stale answer
        if (text)
            instance_->onLoaded(*text);
        else
            errorComplete(error);
    });
}

void I18n::errorComplete(const std::string& reason) {
    I18n& self = instance();
    self.lastError_ = (self.request_ ? *self.request_ : std::string()) + ": " + reason;
    std::fprintf(stderr, "I18n: try %d failed: %s\n", tries_ + 1, self.lastError_.c_str());
    loadFile(std::nullopt);
}

bool I18n::parseLanguageText(std::string_view text, std::map<std::string, std::string, std::less<>>& out,
                             std::string& error) {
    pugi::xml_document doc;
    // Comments and processing instructions are skipped; blank text between elements is dropped.
    const unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute;
    // The whole text is parsed before out is touched, so a file that is not well-formed leaves the
    // entries already there as they were.
    pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!res) {
        error = std::string("not well-formed XML: ") + res.description() + " at byte " +
                std::to_string(res.offset);
        return false;
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        error = "no root element";
        return false;
    }
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute key = entry.attribute("key");
        // An entry without a key, or with an empty one, is skipped without an error, just as
        // setString() ignores an empty key.
        if (!key || !*key.value()) continue;
        std::string value;
        collectText(entry, value);
        // Turns the two characters backslash and "n" into one line break; real line breaks in the
        // text stay.
        replaceAll(value, "\\n", "\n");
        out[key.value()] = std::move(value);
    }
    return true;
}

void I18n::onLoaded(const std::string& text) {
    std::string error;
    // Parses straight into the live entries: a key in the new file replaces the old text, and a
    // key it lacks keeps the text from before. Text that is not valid XML counts as a failed try,
    // just like a file that could not be read.
    if (!parseLanguageText(text, strings_, error)) {
        errorComplete(error);
        return;
    }
    // Set before the callback runs, so that tr() already finds the new texts inside it.
    loaded_ = true;
    lastError_.clear();
    tries_ = 0;
    if (completeCallback_) {
        platform::Event e(platform::Event::COMPLETE);
        Callback cb = completeCallback_;
        cb(e);
    }
}

bool I18n::keyHasTranlationInside(std::string_view key) {
    // substr() shortens the count for a key of fewer bytes than the marker, so a short or empty
    // key just compares unequal.
    return key.substr(0, NOTRANS_MARKER.size()) == NOTRANS_MARKER;
}

std::string I18n::inlineText(std::string_view key) {
    // The rest keeps the marker's closing "_": the marker is 10 characters, the rest begins at the
    // tenth ("_µNOTRANS" is 9 characters, 10 bytes in UTF-8).
    std::string_view rest = key.substr(NOTRANS_MARKER.size() - 1);
    // Finds the text of one language. In "_µEN£CloseµFR£Fermer" the tag "µEN£" starts at byte 1
    // and takes 6 bytes, as µ and £ are two bytes each in UTF-8; the text runs from byte 7 to the
    // next µ at byte 12, giving "Close". The last text has no µ after it and runs to the end.
    auto find = [&](const std::string& lang) -> std::optional<std::string> {
        std::string tag = std::string(kMicro) + upper(lang) + std::string(kPound);
        std::size_t at = rest.find(tag);
        if (at == std::string_view::npos) return std::nullopt;
        std::size_t from = at + tag.size();
        std::size_t end = rest.find(kMicro, from);
        return std::string(
            rest.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    };
    // The player's language comes first, then English; a key with neither tag shows its remaining
    // text as it stands.
    if (auto t = find(tools::system::ScreenInfo::LANG)) return *t;
    if (auto t = find("en")) return *t;
    return std::string(rest);
}

std::string I18n::tr(std::string_view key, std::string_view defaultText,
                     const std::vector<std::string>& args) {
    I18n& self = instance();
    std::string text;
    // Until a file has loaded, strings_ is not consulted at all, so entries made with setString()
    // do not show yet either.
    auto it = self.loaded_ ? self.strings_.find(key) : self.strings_.end();
    if (it != self.strings_.end()) {
        text = it->second;
        // Only keys found in strings_ are recorded, not those answered by inline or default texts.
        // The linear search keeps each key once, in the order of first use.
        if (self.recordKeys_) {
            bool seen = false;
            for (const auto& k : self.usedKeys_)
                if (k == key) {
                    seen = true;
                    break;
                }
            if (!seen) self.usedKeys_.emplace_back(key);
        }
    } else if (keyHasTranlationInside(key)) {
        text = inlineText(key);
    } else {
        text = std::string(defaultText);
    }
    // Runs on the text from any of the three sources, so a default text may hold "{0}" as well. A
    // placeholder without an argument stays visible.
    for (std::size_t i = 0; i < args.size(); ++i) replaceAll(text, "{" + std::to_string(i) + "}", args[i]);
    return text;
}

std::string I18n::replaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
    if (placeholder.empty()) return text;
    auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string I18n::translatePiped(const std::string& value) {
    std::size_t bar = value.find('|');
    // Exactly one bar is required: "_CLOSE|Close" is looked up, while "Close" and "a|b|c" come
    // back unchanged.
    if (bar == std::string::npos || value.find('|', bar + 1) != std::string::npos) return value;
    return tr(std::string_view(value).substr(0, bar), std::string_view(value).substr(bar + 1));
}

void I18n::translateTree(platform::DisplayObject* object) {
    if (!object) return;
    // The three type checks are independent, not a chain, so an object that is of more than one of
    // these types gets each treatment. Once a field's text is replaced its key is gone, so a later
    // change of language does not reach it through this method.
    if (auto* field = dynamic_cast<platform::TextField*>(object)) {
        std::string now = translatePiped(field->text());
        if (now != field->text()) field->setText(now);
    }
    if (auto* button = dynamic_cast<platform::SimpleButton*>(object)) {
        // Calls itself on each state; a state that is not set is null and returns at once.
        for (const auto* state : {&button->upState(), &button->overState(), &button->downState()})
            translateTree(state->get());
    }
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(object)) {
        for (int i = 0; i < container->numChildren(); ++i) translateTree(container->getChildAt(i).get());
    }
}

void I18n::setString(std::string_view key, std::optional<std::string> text) {
    if (key.empty()) return;
    if (!text) {
        // find() takes the string_view directly because the map compares with std::less<>;
        // deleting a key that is not there does nothing.
        auto it = strings_.find(key);
        if (it != strings_.end()) strings_.erase(it);
        return;
    }
    strings_[std::string(key)] = std::move(*text);
}

std::optional<std::string> I18n::getString(std::string_view key) const {
    auto it = strings_.find(key);
    if (it == strings_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> I18n::getUsedKeys(bool clear) {
    // Copied before the clearing, so the caller gets the full list either way.
    std::vector<std::string> keys = usedKeys_;
    if (clear) usedKeys_.clear();
    return keys;
}

void I18n::resetForTests() {
    // Dropping the singleton takes the entries and the kept request with it; the static members
    // below outlive it and have to be reset one by one.
    instance_.reset();
    tries_ = 0;
    completeCallback_ = nullptr;
    errorCallback_ = nullptr;
    fetcher_ = nullptr;
    NextFrameCall::clear();
}

}  // namespace i18n
