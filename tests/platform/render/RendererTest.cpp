// ctest-label: render
#include "platform/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "app/RendererDemoScene.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BlurFilter.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/TempDir.hpp"

using namespace platform;

namespace {

std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

struct Scene {
    std::shared_ptr<Stage> stage;
    Renderer renderer;
    std::shared_ptr<BitmapData> frame;
    explicit Scene(int w = 64, int h = 64) : stage(std::make_shared<Stage>(w, h)) {
        stage->setColor(0x000000);
    }
    uint32_t px(int x, int y) { return frame->getPixel32(x, y); }
    void render(double scale = 1) {
        renderer.renderStage(*stage, scale);
        frame = renderer.frameBitmap();
    }
};

int channelDiff(uint32_t a, uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8) m = std::max(m, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
    return m;
}

struct Comparison {
    double meanDiff = 0;
    double overTolerance = 0;  // share of pixels with a channel off by more than the tolerance
};

Comparison compare(const BitmapData& a, const BitmapData& b, int tolerance) {
    Comparison c;
    long over = 0, total = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = channelDiff(a.getPixel32(x, y), b.getPixel32(x, y));
            sum += d;
            over += d > tolerance;
            ++total;
        }
    c.meanDiff = sum / total;
    c.overTolerance = double(over) / total;
    return c;
}

// Averages k by k blocks.
std::shared_ptr<BitmapData> shrink(const BitmapData& src, int k) {
    auto out = BitmapData::create(src.width() / k, src.height() / k, true, 0);
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < k; ++j)
                for (int i = 0; i < k; ++i) {
                    const uint32_t p = src.getPixel32(x * k + i, y * k + j);
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 255;
                }
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= ((sum[c] + k * k / 2) / (k * k)) << (8 * c);
            out->setPixel32(x, y, v);
        }
    return out;
}

const std::string kGolden = std::string(GALDRUN_TEST_DIR) + "/golden/demo_scene.png";

}  // namespace

TEST(Renderer, ShapesAlphaAndColourTransforms) {
    Scene s;
    s.stage->setColor(0x102030);
    s.stage->addChild(rect(10, 10, 20, 20, 0xFF0000));
    auto faded = s.stage->addChild(rect(40, 10, 20, 20, 0x00FF00));
    faded->setAlpha(0.5);
    auto group = s.stage->addChild(std::make_shared<Sprite>());
    group->addChild(rect(10, 40, 20, 20, 0xFFFFFF));
    group->setColorTransform(ColorTransform(0.5, 0, 1, 1, 0, 100, 0, 0));
    s.render();
    EXPECT_EQ(s.px(0, 0), 0xFF102030u);
    EXPECT_EQ(s.px(10, 10), 0xFFFF0000u);
    EXPECT_EQ(s.px(29, 29), 0xFFFF0000u);
    EXPECT_EQ(s.px(30, 30), 0xFF102030u);
    EXPECT_LE(channelDiff(s.px(50, 20), 0xFF089018u), 1);  // half green over the backdrop
    EXPECT_LE(channelDiff(s.px(20, 50), 0xFF7F64FFu), 1);  // 255 * 0.5, 0 + 100, 255
}

TEST(Renderer, TransformsMasksAndScrollRects) {
    Scene s;
    auto turned = std::make_shared<Sprite>();
    turned->graphics().beginFill(0xFFFFFF);
    turned->graphics().drawRect(0, 0, 20, 4);  // a bar turned a quarter becomes upright
    turned->setX(30);
    turned->setY(10);
    turned->setRotation(90);
    s.stage->addChild(turned);
    s.render();
    EXPECT_EQ(s.px(28, 15), 0xFFFFFFFFu);
    EXPECT_EQ(s.px(28, 28), 0xFFFFFFFFu);
    EXPECT_EQ(s.px(31, 15), 0xFF000000u);
    EXPECT_EQ(s.px(20, 11), 0xFF000000u);

    // A mask shows the masked object only inside its shape, and is not drawn itself.
    Scene m;
    auto content = m.stage->addChild(rect(0, 0, 64, 64, 0xFF0000));
    auto mask = m.stage->addChild(rect(16, 16, 8, 8, 0x00FF00));
    content->setMask(mask);
    m.render();
    EXPECT_EQ(m.px(20, 20), 0xFFFF0000u);
    EXPECT_EQ(m.px(5, 5), 0xFF000000u);
    EXPECT_EQ(m.px(30, 20), 0xFF000000u);

    Scene r;
    auto big = r.stage->addChild(std::make_shared<Sprite>());
    big->addChild(rect(0, 0, 64, 64, 0x0000FF));
    big->addChild(rect(20, 20, 4, 4, 0xFFFF00));
    big->setScrollRect(Rectangle(20, 20, 10, 10));
    r.render();
    EXPECT_EQ(r.px(0, 0), 0xFFFFFF00u);  // the scrolled area starts at the origin
    EXPECT_EQ(r.px(5, 5), 0xFF0000FFu);
    EXPECT_EQ(r.px(12, 5), 0xFF000000u);  // clipped to the rectangle
}

TEST(Renderer, BitmapsSnapAndScale) {
    Scene s;
    auto data = BitmapData::create(2, 2, true, 0);
    data->setPixel32(0, 0, 0xFFFF0000u);
    data->setPixel32(1, 0, 0xFF00FF00u);
    data->setPixel32(0, 1, 0x800000FFu);
    auto bmp = s.stage->addChild(std::make_shared<Bitmap>(data));
    bmp->setX(10.4);
    bmp->setY(10.6);
    auto big = s.stage->addChild(std::make_shared<Bitmap>(data));
    big->setX(30);
    big->setY(30);
    big->setScaleX(10);
    big->setScaleY(10);
    s.render();
    // Whole-pixel placement of an unscaled bitmap: exact pixels at (10, 11).
    EXPECT_EQ(s.px(10, 11), 0xFFFF0000u);
    EXPECT_EQ(s.px(11, 11), 0xFF00FF00u);
    EXPECT_LE(channelDiff(s.px(10, 12), 0xFF000080u), 1);
    EXPECT_EQ(s.px(11, 12), 0xFF000000u);
    // Scaled without smoothing: blocks of 10.
    EXPECT_EQ(s.px(39, 39), 0xFFFF0000u);
    EXPECT_EQ(s.px(40, 30), 0xFF00FF00u);
    // Tinted and filtered at once: the tinted copy and the filtered image are kept apart.
    big->setColorTransform(ColorTransform(0, 0, 0, 1, 0, 0, 255, 0));
    big->setFilters({GlowFilter{}});
    s.render();
    s.render();
    EXPECT_EQ(s.px(35, 35), 0xFF0000FFu);
    EXPECT_EQ(s.px(45, 35), 0xFF0000FFu);
    data->dispose();
    s.render();  // a disposed bitmap draws nothing
    EXPECT_EQ(s.px(10, 11), 0xFF000000u);
}

TEST(Renderer, FiltersSpreadBeyondTheShape) {
    Scene s;
    auto glowing = s.stage->addChild(rect(24, 24, 16, 16, 0xFFFFFF));
    GlowFilter g;
    g.color = 0xFF0000;
    g.blurX = g.blurY = 8;
    g.strength = 2;
    glowing->setFilters({g});
    auto blurred = s.stage->addChild(rect(2, 2, 4, 4, 0x00FF00));
    blurred->setFilters({BlurFilter{6, 6, 1}});
    s.render();
    EXPECT_EQ(s.px(30, 30), 0xFFFFFFFFu);  // the shape itself stays
    const uint32_t halo = s.px(22, 30);
    EXPECT_GT((halo >> 16) & 255, 60u);  // red around it
    EXPECT_EQ(halo & 0xFFFFu, 0u);
    EXPECT_EQ(s.px(10, 30), 0xFF000000u);  // not far away
    EXPECT_GT((s.px(1, 4) >> 8) & 255, 10u);
    EXPECT_LT((s.px(4, 4) >> 8) & 255, 255u);
}

TEST(Renderer, UnchangedSubtreesAreNotDrawnAgain) {
    Scene s(200, 100);
    auto tf = s.stage->addChild(TextField::create());
    tf->setDefaultTextFormat(TextFormat(std::string("_sans"), 16.0, 0xFFFFFF));
    tf->setText("score 100");
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    auto glowing = s.stage->addChild(rect(100, 20, 20, 20, 0xFFFFFF));
    glowing->setFilters({GlowFilter{}});
    s.render();
    EXPECT_EQ(s.renderer.cacheRedraws(), 2);
    s.render();
    EXPECT_EQ(s.renderer.cacheRedraws(), 0);
    const auto before = s.frame;
    tf->setX(tf->x() + 7);  // moving by whole pixels reuses the image
    glowing->setAlpha(0.5);
    s.render();
    EXPECT_EQ(s.renderer.cacheRedraws(), 0);
    tf->setText("score 250");
    s.render();
    EXPECT_EQ(s.renderer.cacheRedraws(), 1);
    s.stage->removeChild(tf);
    s.render();
    s.render();
    EXPECT_EQ(s.renderer.cacheSize(), 1u);  // images of objects no longer drawn are dropped
}

TEST(Renderer, SteadyVectorDrawingsAreBlittedFromImages) {
    auto build = [](Scene& s, double x) {
        auto sp = std::make_shared<Sprite>();
        sp->graphics().lineStyle(2, 0xFFFFFF);
        sp->graphics().beginFill(0xC04020);
        sp->graphics().drawCircle(0, 0, 10);
        sp->graphics().endFill();
        sp->setX(x);
        sp->setY(32.3);
        sp->setRotation(30);
        s.stage->addChild(sp);
        return sp;
    };
    Scene cached;
    auto moving = build(cached, 20.3);
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 0);  // first seen: drawn directly
    moving->setX(30.3);
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 1);  // same turn and size: kept as an image
    moving->setX(40.3);
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 0);  // the same quarter-pixel offset: reused
    Scene direct;
    build(direct, 40.3);
    direct.render();
    const Comparison c = compare(*cached.frame, *direct.frame, 48);
    EXPECT_LT(c.meanDiff, 0.5);
    EXPECT_EQ(c.overTolerance, 0);
    // A change of the drawing or of the turn is drawn directly again.
    moving->graphics().beginFill(0x00FF00);
    moving->graphics().drawRect(-2, -2, 4, 4);
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 0);
    EXPECT_EQ(cached.px(40, 32) & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(cached.renderer.vectorCacheSize(), 1u);
}

// A walking figure: a body and a glowing arm, the arm turned another way on each of the two frames.
std::shared_ptr<Timeline> figureTimeline() {
    auto tl = std::make_shared<Timeline>(2);
    const auto shape = [](uint32_t rgb, double w, double h) {
        return [rgb, w, h]() -> std::shared_ptr<DisplayObject> {
            auto s = std::make_shared<Shape>();
            s->graphics().lineStyle(1.5, 0x202020);
            s->graphics().beginFill(rgb);
            s->graphics().drawRoundRect(-w / 2, -h / 2, w, h, 4);
            s->graphics().endFill();
            return s;
        };
    };
    for (int f = 1; f <= 2; ++f) {
        ChildPlacement body;
        body.instanceName = "body";
        body.factory = shape(0x3060C0, 12, 20);
        tl->place(f, body);
        ChildPlacement arm;
        arm.instanceName = "arm";
        arm.factory = shape(0xE0A040, 4, 14);
        arm.matrix.createBox(1, 1, f == 1 ? 0.5 : -0.7, 5.3, -2.6);
        arm.filters = {GlowFilter{}};  // spreads beyond the clip's drawings
        tl->place(f, arm);
    }
    return tl;
}

// Clips showing the same frame at the same scale share one image of it, painted at whole pixels; the
// picture is the one drawn directly, and a tint, a change made by code or a small budget are honoured.
TEST(Renderer, FramesOfAnimatedClipsAreSharedImages) {
    const auto tl = figureTimeline();
    const auto populate = [&](Scene& s, bool clips) {
        std::vector<std::shared_ptr<Sprite>> out;
        for (int i = 0; i < 6; ++i) {
            std::shared_ptr<Sprite> sp;
            if (clips) {
                auto mc = std::make_shared<MovieClip>(tl);
                mc->gotoAndStop(i % 2 + 1);
                sp = mc;
            } else {  // the same children placed by hand: drawn directly on a first frame
                sp = std::make_shared<Sprite>();
                auto probe = std::make_shared<MovieClip>(tl);
                probe->gotoAndStop(i % 2 + 1);
                for (int c = 0; c < probe->numChildren(); ++c) {
                    auto ch = std::make_shared<Shape>();
                    ch->graphics().copyFrom(*probe->getChildAt(c)->graphicsOrNull());
                    ch->setMatrix(probe->getChildAt(c)->matrix());
                    ch->setFilters(probe->getChildAt(c)->filters());
                    sp->addChild(ch);
                }
            }
            sp->setX(20 + 30 * i);
            sp->setY(i == 5 ? 40.25 : 30);  // the last at a quarter pixel
            if (i == 3) sp->setScaleX(-1);  // flipped
            s.stage->addChild(sp);
            out.push_back(sp);
        }
        return out;
    };
    Scene direct(200, 64), cached(200, 64);
    populate(direct, false);
    auto clips = populate(cached, true);
    direct.render();
    cached.render();
    // Frame 1 plain three times, frame 2 plain, flipped and off by a quarter pixel: each seen once is
    // drawn directly; the second sighting makes the image, which the third reuses.
    EXPECT_EQ(cached.renderer.frameImageCount(), 1u);
    cached.render();
    EXPECT_EQ(cached.renderer.frameImageCount(), 4u);
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 0);  // nothing drawn again, glows included
    const Comparison same = compare(*cached.frame, *direct.frame, 2);
    EXPECT_EQ(same.overTolerance, 0);

    // A tint of one clip: its own image, the others unchanged.
    clips[0]->setColorTransform(ColorTransform(1, 1, 1, 1, 0, 255, 0, 0));
    for (int i = 0; i < 2; ++i) {
        cached.render();
        EXPECT_EQ(cached.px(20, 30) & 0xFF00FF00u, 0xFF00FF00u) << i;  // the body, green at full
        EXPECT_EQ(cached.px(80, 30), direct.px(80, 30));
    }
    // A child moved by code is seen at once.
    clips[2]->getChildAt(0)->setY(-12);
    cached.render();
    EXPECT_EQ(cached.px(80, 38) & 0xFFFFFFu, 0u);  // the stage colour, black
    EXPECT_NE(cached.px(80, 15) & 0xFFFFFFu, 0u);
    // The images fit the budget; the picture stays the same.
    cached.renderer.setFrameImageBudget(0);
    cached.render();
    EXPECT_EQ(cached.renderer.frameImageBytes(), 0u);
    cached.render();
    EXPECT_EQ(cached.px(140, 30), direct.px(140, 30));
}

// A large drawing (a map's ground) is kept as one image while it stays in place, and drawn directly while
// it moves.
TEST(Renderer, LargeDrawingsInPlaceAreKeptAsOneImage) {
    const auto ground = [](Scene& s) {
        auto sh = std::make_shared<Shape>();
        sh->graphics().beginFill(0x406020);
        sh->graphics().drawRect(0, 0, 600, 400);
        sh->graphics().beginFill(0xA08040);
        for (int i = 0; i < 40; ++i) sh->graphics().drawCircle(15 + i * 14.7, 200 + (i % 7) * 20, 6.5);
        sh->graphics().endFill();
        sh->setX(10);
        s.stage->addChild(sh);
        return sh;
    };
    Scene direct(640, 420), cached(640, 420);
    ground(direct);
    auto moving = ground(cached);
    direct.render();
    cached.render();
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 0);  // not yet known to stay in place
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 1);
    cached.render();
    EXPECT_EQ(cached.renderer.cacheRedraws(), 0);
    EXPECT_EQ(compare(*cached.frame, *direct.frame, 2).overTolerance, 0);
    for (int i = 1; i <= 2; ++i) {  // on the move: drawn where it is, no new image
        moving->setX(10 + 3 * i);
        cached.render();
        EXPECT_EQ(cached.renderer.cacheRedraws(), 0);
        EXPECT_EQ(cached.px(12 + 3 * i, 5), 0xFF406020u);
    }
}

TEST(Renderer, FocusedInputFieldsShowTheirCaret) {
    Scene s;
    auto tf = s.stage->addChild(TextField::create());
    tf->setType(TextFieldType::INPUT);
    tf->setBackground(true);
    tf->setBackgroundColor(0xFFFFFF);
    tf->setWidth(40);
    tf->setHeight(30);
    tf->setX(10);
    tf->setY(10);
    s.render();
    EXPECT_EQ(s.px(12, 18), 0xFFFFFFFFu);
    s.stage->setFocus(tf);
    s.render();
    EXPECT_EQ(s.px(12, 18), 0xFF000000u);  // the caret, in the text colour, after the gutter
    EXPECT_EQ(s.px(14, 18), 0xFFFFFFFFu);
    // A selection shows as a band behind the selected characters.
    tf->setText("mm");
    tf->setSelection(0, 2);
    s.render();
    const uint32_t band = s.px(16, 18);
    EXPECT_GT(band & 255, (band >> 16) & 255);  // bluish
    EXPECT_EQ(s.px(45, 18), 0xFFFFFFFFu);
}

TEST(Renderer, BitmapDataDrawIgnoresTheSourceTransform) {
    auto src = rect(0, 0, 4, 4, 0x0000FF);
    src->setX(100);
    src->setRotation(45);
    src->setAlpha(0.1);
    BitmapData target(10, 10, true, 0);
    target.draw(*src, Matrix(1, 0, 0, 1, 2, 3));
    EXPECT_EQ(target.getPixel32(2, 3), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(5, 6), 0xFF0000FFu);
    EXPECT_EQ(target.getPixel32(6, 7), 0u);
    ColorTransform tint(0, 0, 0, 1, 255, 0, 0, 0);
    Rectangle clip(0, 0, 4, 10);
    target.draw(*src, Matrix(), &tint, &clip);
    EXPECT_EQ(target.getPixel32(3, 0), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(2, 3), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(5, 6), 0xFF0000FFu);  // outside the clip: untouched
    // Drawing a bitmap into another with a matrix.
    BitmapData small(2, 1, true, 0);
    small.setPixel32(0, 0, 0xFF112233u);
    small.setPixel32(1, 0, 0xFF445566u);
    BitmapData big(8, 8, true, 0);
    big.draw(small, Matrix(2, 0, 0, 2, 1, 1));
    EXPECT_EQ(big.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(big.getPixel32(2, 2), 0xFF112233u);
    EXPECT_EQ(big.getPixel32(3, 2), 0xFF445566u);
    EXPECT_EQ(big.getPixel32(5, 1), 0u);
    // Filters when drawing: applyFilter writes a blurred copy.
    BitmapData dot(9, 9, true, 0);
    dot.setPixel32(4, 4, 0xFFFFFFFFu);
    BitmapData out(9, 9, true, 0);
    out.applyFilter(dot, dot.rect(), Point(), BlurFilter{3, 3, 1});
    EXPECT_GT(out.getPixel32(3, 4) >> 24, 0u);
    EXPECT_LT(out.getPixel32(4, 4) >> 24, 255u);
    EXPECT_EQ(out.getPixel32(0, 0), 0u);
}

// BitmapData::draw goes through one shared renderer: the images it keeps for objects that are drawn
// once (snapshots, redrawn text clips) must not pile up after those objects are gone.
TEST(Renderer, BitmapDataDrawKeepsNoImagesOfObjectsDrawnLongAgo) {
    BitmapData target(64, 32, true, 0);
    for (int i = 0; i < 12; ++i) {
        auto sp = std::make_shared<Sprite>();
        sp->graphics().beginFill(0x20C040);
        sp->graphics().drawCircle(48, 24, 6);
        sp->graphics().endFill();
        auto tf = sp->addChild(TextField::create());
        tf->setText("gold " + std::to_string(i));
        target.draw(*sp);
    }
    EXPECT_LE(Renderer::shared().vectorCacheSize(), 2u);
    EXPECT_LE(Renderer::shared().cacheSize(), 2u);
    EXPECT_EQ(target.getPixel32(48, 24), 0xFF20C040u);
}

TEST(Renderer, DemoSceneMatchesTheGoldenImage) {
    Scene s(512, 384);
    s.stage->addChild(app::RendererDemoScene::build());
    s.render();
    if (std::getenv("GALDRUN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(s.renderer.writePng(kGolden));
    }
    auto golden = BitmapData::loadPng(kGolden);
    ASSERT_TRUE(golden) << kGolden;
    ASSERT_EQ(golden->width(), 512);
    ASSERT_EQ(golden->height(), 384);
    const Comparison c = compare(*s.frame, *golden, 8);
    EXPECT_LT(c.meanDiff, 0.5);
    EXPECT_LT(c.overTolerance, 0.002);

    // The same scene on a 2048 by 1536 stage, as the headless program writes it, shrunk back.
    Scene big(2048, 1536);
    big.stage->addChild(app::RendererDemoScene::build(4));
    big.render();
    const TempDir dir("galdrun-render");
    const auto tmp = dir / "big.png";
    ASSERT_TRUE(big.renderer.writePng(tmp.string()));
    auto shot = BitmapData::loadPng(tmp.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 2048);
    EXPECT_GT(shot->getColorBoundsRect(0xFFFFFFFFu, shot->getPixel32(0, 0), false).width, 1000);  // not blank
    const Comparison c4 = compare(*shrink(*shot, 4), *golden, 40);
    EXPECT_LT(c4.meanDiff, 3.0);
    EXPECT_LT(c4.overTolerance, 0.03);
}

TEST(Renderer, HeadlessScreenshotOfTheDemoScene) {
    const std::string program = std::string(GALDRUN_BUILD_DIR) + "/app/galdrun";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the galdrun program is not built";
    const TempDir dir("galdrun-shot");
    const std::string file = (dir / "shot.png").string();
    const std::string cmd = "\"" + program +
                            "\" --headless --frames 3 --width 2048 --scene render-demo --storage-dir \"" +
                            dir.string() + "\" --screenshot \"" + file + "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto shot = BitmapData::loadPng(file);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 2048);
    ASSERT_EQ(shot->height(), 1536);
    auto golden = BitmapData::loadPng(kGolden);
    ASSERT_TRUE(golden);
    const Comparison c = compare(*shrink(*shot, 4), *golden, 40);
    EXPECT_LT(c.meanDiff, 3.0);
    EXPECT_LT(c.overTolerance, 0.03);
}
