#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.hpp"
#include "platform/events/Listener.hpp"

namespace platform {
class DisplayObject;
}

namespace i18n {

// The texts of the player's language. Every text the game shows is asked for by key with tr().
//
// Language files ("i18n/lang.en.xml", "i18n/lang.fr.xml" in the application folder):
//   <?xml version="1.0" encoding="utf-8"?>
//   <strings lang="en">
//       <string key="_CLOSE"><![CDATA[Close]]></string>
//   </strings>
// Every child of the root is one entry (key attribute, text content); a backslash followed by "n"
// in a text is a line break.
//
// A key that begins with the marker "_µNOTRANS_" carries its own texts, each after a tag "µEN£",
// "µFR£" … up to the next "µ" (server replies use this for messages the files do not hold).
//
// Loading is asynchronous: the file is read by the fetcher and its text is handed back on a later
// frame, so callbacks set right after loadFile() are in place when the load ends. A load that fails
// (missing file, unreadable, not XML) is tried again; after three failed tries the error callback
// runs once and the game goes on with the default texts.
class I18n {
  public:
    using Callback = std::function<void(platform::Event&)>;
    // Reads the text at `url` and calls `done` with it, or with nothing and the reason it failed.
    // `done` may be called at once or later.
    using Fetcher =
        std::function<void(const std::string& url,
                           std::function<void(std::optional<std::string> text, std::string error)> done)>;

    static constexpr std::string_view NOTRANS_MARKER = "_µNOTRANS_";  // 10 characters
    static constexpr std::size_t MAX_FILE_BYTES = 4u * 1024u * 1024u;
    static constexpr int MAX_TRIES = 3;

    // The singleton, made on first use (which sets the try counter back to 0).
    static I18n& instance();

    // One load try of a language file (a path relative to the application folder, such as
    // "i18n/lang.fr.xml"); without a request the one kept from before is tried again.
    static void loadFile(std::optional<std::string> request = std::nullopt);
    static void setCompleteCallback(Callback cb);
    static void setErrorCallback(Callback cb);

    // The text to show for `key`: its entry, else the inline texts of a marker key, else
    // `defaultText`; then "{0}", "{1}" … are replaced by `args` at every place. Placeholders such as
    // "$X" are left for the caller, who replaces the first place of each.
    static std::string tr(std::string_view key, std::string_view defaultText = {},
                          const std::vector<std::string>& args = {});

    // The caller's filling of a placeholder: the first place of `placeholder` ("$X") in `text` is
    // replaced by `value`; later places stay ("$X and $X" -> "5 and $X").
    static std::string replaceFirst(std::string text, std::string_view placeholder, std::string_view value);

    // True when the first 10 characters of the key are the marker "_µNOTRANS_".
    static bool keyHasTranlationInside(std::string_view key);

    // "key|default" -> tr(key, default); any other text (no "|", or two or more) stays as it is.
    static std::string translatePiped(const std::string& value);
    // Translates the texts of the form "key|default" in a display tree: the text of every text
    // field, in the object and (for a container) its children in order; a button's states too.
    static void translateTree(platform::DisplayObject* object);

    bool isLoaded() const { return loaded_; }
    // Sets one entry; an absent text deletes it; an empty key does nothing.
    void setString(std::string_view key, std::optional<std::string> text);
    std::optional<std::string> getString(std::string_view key) const;
    std::size_t size() const { return strings_.size(); }

    void setRecordUsedKeys(bool on) { recordKeys_ = on; }
    bool getRecordUsedKeys() const { return recordKeys_; }
    // The recorded keys in the order first found; with clear a new empty list is started.
    std::vector<std::string> getUsedKeys(bool clear = false);

    // The reason of the last failed try ("i18n/lang.fr.xml: not well-formed XML …"), or "".
    const std::string& lastError() const { return lastError_; }
    // The number of tries counted since the singleton was made.
    static int tries() { return tries_; }

    // The reader: where language files come from. The default reads the file from the application
    // folder (see tools::system::AppFolders) and hands its text back on the next frame.
    static void setFetcher(Fetcher fetcher);
    static Fetcher defaultFetcher();

    // Parses a language text into `out` (entries of the same key: the later wins). False, with the
    // reason in `error`, when it is not well-formed XML or has no root element.
    static bool parseLanguageText(std::string_view text, std::map<std::string, std::string, std::less<>>& out,
                                  std::string& error);

    // Drops the singleton, the callbacks, the fetcher and the try counter (tests).
    static void resetForTests();

    I18n(const I18n&) = delete;
    I18n& operator=(const I18n&) = delete;
    ~I18n();

  private:
    I18n();

    static void errorComplete(const std::string& reason);
    void onLoaded(const std::string& text);
    static std::string inlineText(std::string_view key);

    std::map<std::string, std::string, std::less<>> strings_;
    bool loaded_ = false;
    bool recordKeys_ = false;
    std::vector<std::string> usedKeys_;
    std::optional<std::string> request_;
    std::string lastError_;
    // Each try has a number; an answer to an older try than the current one is dropped.
    unsigned long long currentTry_ = 0;

    static inline std::unique_ptr<I18n> instance_;
    static inline int tries_ = 0;
    static inline Callback completeCallback_;
    static inline Callback errorCallback_;
    static inline Fetcher fetcher_;
};

}  // namespace i18n
