// ctest-label: loader
#include "platform/net/HttpClient.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/Runtime.hpp"
#include "tests/support/LoopbackServer.hpp"

using platform::HttpClient;
using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Galdrun-Tag", "abc");
            res.set_content("hello", "text/plain");
        });
        server.http.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\0\1\2\xff\0z", 6), "application/octet-stream");
        });
        server.http.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("note") + "|" +
                                req.get_header_value("Content-Type"),
                            "text/plain");
        });
        server.http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
        });
        server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        server.http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            res.set_content("late", "text/plain");
        });
        server.http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;  // hang up after the first part
                                         sink.write("0123456789", 10);
                                         return true;
                                     });
        });
        server.http.Get("/secret", [](const httplib::Request& req, httplib::Response& res) {
            // "player:s3cret" in Base64
            if (req.get_header_value("Authorization") == "Basic cGxheWVyOnMzY3JldA==") {
                res.set_content("welcome", "text/plain");
            } else {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"assets\"");
            }
        });
        server.http.Get("/away", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://localhost:" + std::to_string(server.port()) + "/whoami");
        });
        server.http.Get("/whoami", [](const httplib::Request& req, httplib::Response& res) {
            if (req.has_header("Authorization")) {
                res.set_content("with login", "text/plain");
            } else {
                res.status = 401;
                res.set_header("WWW-Authenticate", "Basic realm=\"assets\"");
                res.set_content("no login", "text/plain");
            }
        });
        server.start();
    }

    // Sends one request and pumps until its answer.
    HttpResponse exchange(HttpRequest request) {
        std::optional<HttpResponse> got;
        client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }, [&] { client.pump(); }));
        return got.value_or(HttpResponse{});
    }

    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetGivesStatusBodyAndHeadersByAnyCase) {
    HttpResponse r = exchange(HttpRequest::get(server.url("/hello")));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.headers.get("x-galdrun-tag"), "abc");
    EXPECT_EQ(r.headers.get("CONTENT-TYPE"), "text/plain");
    EXPECT_FALSE(r.headers.get("Set-Cookie").has_value());
    EXPECT_TRUE(client.idle());
}

TEST_F(HttpClientTest, BinaryBodiesComeAndGoByteForByte) {
    EXPECT_EQ(exchange(HttpRequest::get(server.url("/binary"))).body, std::string("\0\1\2\xff\0z", 6));
    const std::string bytes("\0\xfe\r\n\0end", 8);
    HttpResponse r = exchange(HttpRequest::postBody(server.url("/echo"), bytes, "application/x-galdrun"));
    EXPECT_EQ(r.body, bytes);
    EXPECT_EQ(r.headers.get("content-type"), "application/x-galdrun");
}

TEST_F(HttpClientTest, PostSendsFormFieldsEncoded) {
    HttpResponse r =
        exchange(HttpRequest::postForm(server.url("/form"), {{"name", "Ana & Bo"}, {"note", "a=b+c é"}}));
    EXPECT_EQ(r.body, "Ana & Bo|a=b+c é|application/x-www-form-urlencoded");
}

TEST_F(HttpClientTest, HeadGivesHeadersAndNoBody) {
    HttpResponse r = exchange(HttpRequest::head(server.url("/hello")));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.headers.get("content-length"), "5");
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyButNotOk) {
    HttpResponse r = exchange(HttpRequest::get(server.url("/missing")));
    EXPECT_TRUE(r.replied());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.describe(), "HTTP 404");
}

TEST_F(HttpClientTest, TransportFailuresNameTheirKind) {
    HttpRequest slow = HttpRequest::get(server.url("/slow"));
    slow.timeoutMs = 50;
    HttpRequest big = HttpRequest::get(server.url("/hello"));
    big.maxBodyBytes = 4;
    struct Case {
        HttpRequest request;
        HttpError error;
    } cases[] = {
        {slow, HttpError::Timeout},
        {big, HttpError::TooLarge},
        {HttpRequest::get(server.url("/cut")), HttpError::Truncated},
        {HttpRequest::get("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/"),
         HttpError::CouldNotConnect},
        {HttpRequest::get("file:///etc/passwd"), HttpError::BadRequest},
        {HttpRequest::get("not an address"), HttpError::BadRequest},
    };
    for (auto& c : cases) {
        HttpResponse r = exchange(c.request);
        EXPECT_EQ(r.error, c.error) << c.request.url << ": " << r.errorText;
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.errorText.empty());
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(HttpClientTest, ALoginAnswersItsHostsChallengeOnly) {
    EXPECT_EQ(exchange(HttpRequest::get(server.url("/secret"))).status, 401);

    client.setLogin("LOCALHOST", "player", "s3cret");  // another host name: not used for 127.0.0.1
    EXPECT_EQ(exchange(HttpRequest::get(server.url("/secret"))).status, 401);

    client.setLogin("127.0.0.1:" + std::to_string(server.port()), "player", "s3cret");
    HttpResponse r = exchange(HttpRequest::get(server.url("/secret")));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "welcome");

    // A login written in the address is used, and kept out of the reply's address.
    client.clearLogin("127.0.0.1:" + std::to_string(server.port()));
    HttpResponse inline_ = exchange(
        HttpRequest::get("http://player:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/secret"));
    EXPECT_EQ(inline_.status, 200);
    EXPECT_EQ(inline_.url.find("s3cret"), std::string::npos) << inline_.url;

    // A second client has no login: nothing is shared through the process.
    HttpClient other;
    std::optional<HttpResponse> got;
    other.send(HttpRequest::get(server.url("/secret")), [&](const HttpResponse& res) { got = res; });
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }, [&] { other.pump(); }));
    EXPECT_EQ(got->status, 401);
}

TEST_F(HttpClientTest, ARedirectToAnotherHostCarriesNoLogin) {
    client.setLogin("127.0.0.1", "player", "s3cret");
    client.clearLogin("localhost");
    EXPECT_EQ(exchange(HttpRequest::get(server.url("/whoami"))).body, "with login");
    // The same challenge from "localhost", reached through a redirect, is not answered.
    HttpResponse res = exchange(HttpRequest::get(server.url("/away")));
    EXPECT_EQ(res.status, 401);
    EXPECT_EQ(res.body, "no login");
}

TEST_F(HttpClientTest, CallbacksRunInPumpNeverInSendAndCancelledOnesNever) {
    int answered = 0;
    client.send(HttpRequest::get("gopher://x/"), [&](const HttpResponse&) { ++answered; });
    auto dropped =
        client.send(HttpRequest::get(server.url("/hello")), [&](const HttpResponse&) { ++answered; });
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(client.pendingCount(), 2u);
    EXPECT_TRUE(client.cancel(dropped));
    EXPECT_FALSE(client.cancel(dropped));
    ASSERT_TRUE(pumpUntil([&] { return client.idle(); }, [&] { client.pump(); }));
    EXPECT_EQ(answered, 1);
}

TEST_F(HttpClientTest, TheFrameLoopPumpsAClientWithWork) {
    platform::Runtime runtime;
    HttpClient framed;
    std::optional<HttpResponse> got;
    framed.send(HttpRequest::get(server.url("/hello")), [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }, [&] { runtime.runFrame(); }));
    EXPECT_EQ(got->body, "hello");
    EXPECT_TRUE(framed.idle());
}

}  // namespace
