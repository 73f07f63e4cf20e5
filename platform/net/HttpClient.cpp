/*
 * Runs all requests of a client on one curl multi handle, driven by pump() without a thread of its
 * own. send() stores a Transfer in transfers_ and sets up its curl easy handle; curl_multi_perform
 * then fills the Transfer through its static callbacks, and finish() turns the outcome into the
 * response. Requests that are refused or cannot start are only marked finished, so they are
 * answered by the same loop in pump() as the others. The map owns each Transfer while curl holds
 * raw pointers to it, so the easy handle has to be released before the Transfer goes away.
 */
#include "platform/net/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Header lines above this total end the request as too large: a reply's headers are small.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// curl's global setup has to come before its other calls; call_once runs it a single time, even
// when clients are created on several threads.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string lowered(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // unsigned cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The port stays text because loginFor() joins it to the host as a lookup key.
struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;
};

// The scheme, host and port of an address (the port filled in from the scheme), or nothing when curl
// cannot read the address.
bool splitUrl(const std::string& url, UrlParts& out) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto part = [&](CURLUPart which, unsigned flags, std::string& into) {
        char* text = nullptr;
        if (curl_url_get(u, which, &text, flags) != CURLUE_OK) return false;
        into = text;
        curl_free(text);
        return true;
    };
    // Stops at the first part that cannot be read, so out may be partly filled when the result is
    // false. For an https address without a port, CURLU_DEFAULT_PORT supplies "443".
    ok = ok && part(CURLUPART_SCHEME, 0, out.scheme) && part(CURLUPART_HOST, 0, out.host) &&
         part(CURLUPART_PORT, CURLU_DEFAULT_PORT, out.port);
    curl_url_cleanup(u);
    out.scheme = lowered(out.scheme);
    out.host = lowered(out.host);
    return ok;
}

// The address without a user name or password in it, for replies and messages.
std::string withoutLogin(const std::string& url) {
    CURLU* u = curl_url();
    // An address that cannot be read gives an empty string instead of the original text, so a
    // password in it does not slip into a reply or message.
    if (!u) return {};
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Setting a part to null removes it from the address.
        curl_url_set(u, CURLUPART_USER, nullptr, 0);
        curl_url_set(u, CURLUPART_PASSWORD, nullptr, 0);
        char* text = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK) {
            out = text;
            curl_free(text);
        }
    }
    curl_url_cleanup(u);
    return out;
}

// The size flag is tested first because curl reports a transfer stopped by our callbacks as a
// write error, which would otherwise become Failed. An HTTP status such as 404 is no error here:
// curl ends with CURLE_OK and the status goes into the response.
HttpError errorOf(int code, bool tooLarge) {
    if (tooLarge) return HttpError::TooLarge;
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_COULDNT_RESOLVE_HOST:
            return HttpError::CouldNotResolve;
        case CURLE_COULDNT_CONNECT:
            return HttpError::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_PARTIAL_FILE:
            return HttpError::Truncated;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::BadRequest;
        default:
            return HttpError::Failed;
    }
}

}  // namespace

// State of one request. It must stay at one address while the easy handle lives, as curl keeps
// pointers to the object, its errorBuffer and its postData; the unique_ptr in the map ensures
// that.
struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    Callback onDone;
    Progress onProgress;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string postData;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t headerBytes = 0;
    bool tooLarge = false;
    bool finished = false;
    curl_off_t received = 0;
    curl_off_t total = 0;
    // Minus one differs from any real count, so the first progress report goes out even at 0 of 0
    // bytes.
    curl_off_t reportedReceived = -1;
    curl_off_t reportedTotal = -1;

    ~Transfer() { release(nullptr); }

    // Pass the multi handle if the easy handle was added to it, null otherwise. The header list is
    // freed after the easy handle that refers to it. Pointers are cleared, so a second call, such
    // as the one from the destructor, does nothing.
    void release(CURLM* multi) {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // Tested before appending, so the body never grows past the limit. With a limit of 100 and
        // 90 bytes held, 10 more are accepted and 11 end the transfer.
        if (t->response.body.size() + n > t->request.maxBodyBytes) {
            t->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->response.body.append(data, n);
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // The count is not reset between replies, so the limit covers the headers of a whole
        // redirect chain.
        t->headerBytes += n;
        if (t->headerBytes > kMaxHeaderBytes) {
            t->tooLarge = true;
            return 0;
        }
        std::string_view line(data, n);
        // Every reply of a redirect chain (and an interim 100) starts again with its status line: only
        // the headers of the last one are kept.
        if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
            t->response.headers.clear();
        } else {
            t->response.headers.addLine(line);
        }
        return n;
    }

    // Runs inside curl_multi_perform, so it only stores the figures; pump() calls the user's
    // progress function afterwards. Returning 0 lets the transfer go on.
    static int onTransferInfo(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(self);
        t->received = dlnow;
        t->total = dltotal;
        return 0;
    }
};

HttpClient::HttpClient() {
    initCurlOnce();
    multi_ = curl_multi_init();
    // The listener captures this, which is why the destructor detaches it.
    framePump_ = makeListener([this](Event&) { pump(); });
}

HttpClient::~HttpClient() {
    // Easy handles have to leave the multi handle before it is cleaned up.
    cancelAll();
    watchFrames(false);
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::watchFrames(bool on) {
    // Keeps the listener from being registered twice when send() is called while frames are
    // already watched.
    if (on == watching_) return;
    watching_ = on;
    if (on) {
        addEventListener(Event::ENTER_FRAME, framePump_);
    } else {
        removeEventListener(Event::ENTER_FRAME, framePump_);
    }
}

void HttpClient::setLogin(const std::string& host, const std::string& user, const std::string& password) {
    std::string key = lowered(host);
    if (user.empty()) {
        logins_.erase(key);
    } else {
        logins_[key] = Login{user, password};
    }
}

bool HttpClient::hasLogin(const std::string& host) const {
    return logins_.count(lowered(host)) != 0;
}

// Looks for "host:port" first, then for the bare host. With logins for "name:8080" and "name", a
// request to port 8080 takes the first and one to port 443 the second. The pointer is valid only
// until that login is removed.
const HttpClient::Login* HttpClient::loginFor(const std::string& url) const {
    UrlParts parts;
    if (!splitUrl(url, parts)) return nullptr;
    auto it = logins_.find(parts.host + ":" + parts.port);
    if (it == logins_.end()) it = logins_.find(parts.host);
    return it == logins_.end() ? nullptr : &it->second;
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Callback onDone, Progress onProgress) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->request = std::move(request);
    t->onDone = std::move(onDone);
    t->onProgress = std::move(onProgress);
    t->response.id = t->id;
    t->response.url = withoutLogin(t->request.url);
    RequestId id = t->id;
    // Moving the unique_ptr into the map does not move the Transfer, so this reference stays good.
    Transfer& ref = *t;
    transfers_.emplace(id, std::move(t));

    UrlParts parts;
    if (!splitUrl(ref.request.url, parts) || (parts.scheme != "http" && parts.scheme != "https")) {
        ref.response.error = HttpError::BadRequest;
        ref.response.errorText = "not an http or https address: " + ref.response.url;
        ref.finished = true;
    } else {
        startTransfer(ref);
    }
    // Needed for refused requests too, since their answer also comes from pump().
    watchFrames(true);
    return id;
}

void HttpClient::startTransfer(Transfer& t) {
    CURL* e = curl_easy_init();
    if (!e) {
        t.response.error = HttpError::Failed;
        t.response.errorText = "cannot start a transfer";
        t.finished = true;
        return;
    }
    t.easy = e;
    const HttpRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Lets pump() find the Transfer again from the easy handle in a curl message.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    // Keeps curl from using signals for timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, r.maxRedirects);
    // The login goes to the first host only, never to where a redirect leads.
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // curl takes 0 as no time limit, so zero and negative values become one millisecond.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, r.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, r.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    // curl calls the transfer info function only when progress is switched on.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onTransferInfo);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    switch (r.method) {
        case HttpRequest::Method::Get:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Method::Head:
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
            break;
        case HttpRequest::Method::Post:
            // Form fields win over body and contentType, and curl then adds its usual form content
            // type. Names and values are escaped before joining: the field "a b" with value "1&2"
            // becomes a%20b=1%262.
            if (!r.form.empty()) {
                for (const auto& [name, value] : r.form) {
                    char* n = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
                    char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
                    if (!t.postData.empty()) t.postData += '&';
                    t.postData += n ? n : "";
                    t.postData += '=';
                    t.postData += v ? v : "";
                    curl_free(n);
                    curl_free(v);
                }
            } else {
                t.postData = r.body;
                t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + r.contentType).c_str());
            }
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // With the size given, the body may contain zero bytes; curl would otherwise measure
            // it as a C string.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postData.size()));
            // curl does not copy this data, so postData must not change until the easy handle is
            // released.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postData.data());
            // No "Expect: 100-continue" round trip before larger bodies.
            t.headerList = curl_slist_append(t.headerList, "Expect:");
            break;
    }
    for (const auto& [name, value] : r.headers) {
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    if (const Login* login = loginFor(r.url)) {
        curl_easy_setopt(e, CURLOPT_USERNAME, login->user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, login->password.c_str());
        // With two methods allowed, curl first asks without the login to learn which one the
        // server wants. It copies the name and password, so a later setLogin() does not touch this
        // request.
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, CURLAUTH_BASIC | CURLAUTH_DIGEST);
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        // The handle did not join the multi handle, so there is nothing to remove it from.
        t.release(nullptr);
        t.response.error = HttpError::Failed;
        t.response.errorText = "cannot start a transfer";
        t.finished = true;
    }
}

// Everything that comes from the easy handle, including the final address that curl owns, is read
// before release() destroys it. The callback is not run here; setting finished leaves that to the
// last loop of pump().
void HttpClient::finish(Transfer& t, int curlCode) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* finalUrl = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        t.response.url = withoutLogin(finalUrl);
    t.response.error = errorOf(curlCode, t.tooLarge);
    if (t.response.error == HttpError::None) {
        t.response.status = static_cast<int>(status);
    } else {
        // A failed request shows neither a status nor part of a body, even when some of it had
        // arrived.
        t.response.status = 0;
        t.response.body.clear();
        if (t.tooLarge) {
            t.response.errorText = "reply larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
        } else {
            // curl does not fill the buffer for every error; the general text for the code stands
            // in then.
            t.response.errorText = t.errorBuffer[0]
                                       ? std::string(t.errorBuffer)
                                       : std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        }
    }
    t.release(static_cast<CURLM*>(multi_));
    t.finished = true;
}

bool HttpClient::cancel(RequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return false;
    it->second->release(static_cast<CURLM*>(multi_));
    transfers_.erase(it);
    // During a pump the guard there decides about the listener once the callbacks are done.
    if (transfers_.empty() && !pumping_) watchFrames(false);
    return true;
}

void HttpClient::cancelAll() {
    for (auto& [id, t] : transfers_) t->release(static_cast<CURLM*>(multi_));
    transfers_.clear();
    if (!pumping_) watchFrames(false);
}

std::size_t HttpClient::pendingCount() const {
    return transfers_.size();
}

std::size_t HttpClient::pump() {
    // A callback that calls pump() again gets 0 instead of starting a second round within the
    // first.
    if (pumping_) return 0;
    pumping_ = true;
    // Also when a callback throws: the requests still to answer are answered by the next pump.
    struct Guard {
        HttpClient& self;
        ~Guard() {
            self.pumping_ = false;
            self.watchFrames(!self.transfers_.empty());
        }
    } guard{*this};
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Moves data without waiting; the body, header and progress callbacks of the transfers run in
    // here.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // finish() removes the handle, after which msg may no longer be read, so the result is
        // passed by value.
        if (t) finish(*t, msg->data.result);
    }

    // Snapshot the ids: callbacks may send and cancel requests.
    std::vector<RequestId> ids;
    ids.reserve(transfers_.size());
    // The map is ordered by id, so requests that end in the same pump are answered in the order
    // they were sent. Those added by callbacks wait for the next pump.
    for (const auto& [id, t] : transfers_) ids.push_back(id);

    std::size_t ended = 0;
    for (RequestId id : ids) {
        auto it = transfers_.find(id);
        // An earlier callback may have cancelled this one.
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        if (t.finished || !t.onProgress) continue;
        if (t.received == t.reportedReceived && t.total == t.reportedTotal) continue;
        t.reportedReceived = t.received;
        t.reportedTotal = t.total;
        // The function is copied because it may cancel its own request, which destroys t and the
        // stored original while the call is still running.
        Progress report = t.onProgress;
        report(static_cast<std::uint64_t>(t.received),
               static_cast<std::uint64_t>(std::max<curl_off_t>(0, t.total)));
    }
    for (RequestId id : ids) {
        auto it = transfers_.find(id);
        if (it == transfers_.end() || !it->second->finished) continue;
        // Taken out of the map before its callback runs, so in there cancel() no longer finds it
        // and pendingCount() does not count it. If the callback throws, this request is not
        // answered a second time.
        std::unique_ptr<Transfer> done = std::move(it->second);
        transfers_.erase(it);
        ++ended;
        if (done->onDone) done->onDone(done->response);
    }
    return ended;
}

}  // namespace platform
