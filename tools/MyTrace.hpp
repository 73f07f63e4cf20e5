#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace tools {

// The on-screen developer trace. It records from GameConfig::debugLevel 2 up; below that a call
// costs one comparison. Lines go to `buffer` and, when there is one, to the output text field,
// dropping the oldest lines once the text no longer fits the field.
class MyTrace {
  public:
    // The tag of the close button's click subscription.
    static constexpr std::string_view TAG = "MyTrace";

    // Class-level state only: making an instance throws "dont instanciate".
    MyTrace();

    // Appends a line when the debug level is at least 2 and at least `level`.
    static void myTrace(std::string_view value, int level = 1);
    static void myTrace(const char* value, int level = 1) { myTrace(std::string_view(value), level); }
    static void myTrace(const std::string& value, int level = 1) { myTrace(std::string_view(value), level); }
    template <class T>
    static void myTrace(const T& value, int level = 1) {
        if (!records(level)) return;
        std::ostringstream ss;
        ss << value;
        myTrace(std::string_view(ss.str()), level);
    }

    // Builds the overlay (a translucent sprite holding the text field, and a close button) on the
    // stage; width or height 0 means the stage's. Closes an existing overlay first.
    static std::shared_ptr<platform::Sprite> createOverlay(platform::Stage& stage, double width = 0,
                                                           double height = 0);
    static void closeOverlay();

    // Makes `field` the trace's output (mouse-transparent) and traces a line naming it.
    static void setOutputField(const std::shared_ptr<platform::TextField>& field);

    // Also trace every contained error of the runtime (a listener or frame script that threw), as
    // "where: message". Idempotent; the overlay and the output field attach it themselves.
    static void attachErrorLog();

    static const std::shared_ptr<platform::TextField>& traceField() { return traceField_; }
    static const std::shared_ptr<platform::Sprite>& overlay() { return overlay_; }
    static const std::shared_ptr<platform::Sprite>& closeButton() { return closeButton_; }
    static const std::string& buffer() { return buffer_; }
    // Forgets the field and the buffer (tests, and a fresh start of the program state).
    static void reset();

  private:
    static bool records(int level);
    static void fit();
    static void onCloseClick(platform::Event&);

    static inline std::shared_ptr<platform::TextField> traceField_;
    static inline std::shared_ptr<platform::Sprite> overlay_;
    static inline std::shared_ptr<platform::Sprite> closeButton_;
    static inline platform::Listener closeListener_;
    static inline std::string buffer_;
    static inline bool errorLogAttached_ = false;
};

}  // namespace tools
