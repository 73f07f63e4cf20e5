/*
 * Builds a fixed display tree by hand, one group of children for each drawing feature, and returns
 * its root. The children are placed in units of a 512 by 384 stage, and the scale sits on the root
 * alone, so a scale of 2 fills 1024 by 768 without touching any other number. Children added later
 * are drawn over earlier ones, which is why the backdrop goes in first. Nothing is kept between
 * calls: each one makes a new tree, owned by the caller through the returned pointer.
 */
#include "app/RendererDemoScene.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/text/TextField.hpp"

namespace app {

using namespace platform;

std::shared_ptr<Sprite> RendererDemoScene::build(double scale) {
    auto root = std::make_shared<Sprite>();
    root->setScaleX(scale);
    root->setScaleY(scale);

    // Backdrop with a linear gradient.
    auto back = std::make_shared<Shape>();
    Matrix gm;
    // A gradient's own square is 1638.4 units wide and centred on 0. Scaled by 512 / 1638.4 it
    // runs from -256 to 256, and the shift of 256 moves it to 0 to 512, the width of the backdrop.
    gm.createBox(512.0 / 1638.4, 1, 0, 256, 0);
    back->graphics().beginGradientFill(GradientType::Linear, {0x1E3A5F, 0x3F7F4F}, {1.0, 1.0}, {0, 255}, gm);
    back->graphics().drawRect(0, 0, 512, 384);
    back->graphics().endFill();
    root->addChild(back);

    // Shapes: a filled rectangle with an outline, a circle, a rounded rectangle and a triangle path.
    auto shapes = std::make_shared<Shape>();
    auto& g = shapes->graphics();
    g.lineStyle(3, 0x101010);
    g.beginFill(0xE8C547);
    g.drawRect(20, 20, 100, 60);
    g.endFill();
    // Without arguments this turns the outline off, so the circle and the rounded rectangle have a
    // fill only.
    g.lineStyle();
    g.beginFill(0xC0392B, 0.8);
    g.drawCircle(190, 50, 32);
    g.endFill();
    g.beginFill(0x2E86C1);
    g.drawRoundRect(250, 20, 110, 60, 24);
    g.endFill();
    g.lineStyle(2, 0xFFFFFF, 1);
    g.beginFill(0x27AE60);
    g.moveTo(400, 80);
    g.lineTo(450, 20);
    g.lineTo(500, 80);
    // Back to the starting point, so that the third side gets its outline too.
    g.lineTo(400, 80);
    g.endFill();
    root->addChild(shapes);

    // Turned and scaled sprites, one faded and one tinted through a colour transform.
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0xF39C12);
        // Centred on the sprite's origin, so it turns and scales about its own middle; the circle
        // off to one side shows which way it has turned.
        s->graphics().drawRect(-20, -12, 40, 24);
        s->graphics().endFill();
        s->graphics().beginFill(0x8E44AD);
        s->graphics().drawCircle(14, 0, 6);
        s->graphics().endFill();
        s->setX(60 + i * 70);
        s->setY(140);
        s->setRotation(i * 30.0);
        s->setScaleX(1 + i * 0.25);
        s->setScaleY(1 + i * 0.15);
        if (i == 2) s->setAlpha(0.5);
        // Red is multiplied by 0.3, then 80 is added to green and 120 to blue. The circle's
        // 0x8E44AD (142, 68, 173) comes to about 43, 148 and 293, the last held at 255.
        if (i == 3) s->setColorTransform(ColorTransform(0.3, 1, 1, 1, 0, 80, 120, 0));
        root->addChild(s);
    }

    // A glowing text field.
    auto tf = std::make_shared<TextField>();
    TextFormat fmt(std::string("Galdrun Title"), 28.0, 0xFFFFFFu);
    // The default format applies to text set afterwards, so it has to come before setText.
    tf->setDefaultTextFormat(fmt);
    tf->setAutoSize(TextFieldAutoSize::LEFT);
    tf->setText("Galdrun 42");
    tf->setX(320);
    tf->setY(120);
    GlowFilter glow;
    glow.color = 0xFF6A00;
    glow.blurX = glow.blurY = 8;
    glow.strength = 2;
    tf->setFilters({glow});
    root->addChild(tf);

    // A bitmap: a checker board with a transparent corner, scaled up without smoothing.
    auto bd = BitmapData::create(8, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x + y < 13) bd->setPixel32(x, y, ((x + y) % 2) ? 0xFFFFFFFFu : 0xFF202020u);
    auto bmp = std::make_shared<Bitmap>(bd);
    bmp->setX(30);
    bmp->setY(210);
    bmp->setScaleX(8);
    bmp->setScaleY(8);
    root->addChild(bmp);

    // A striped sprite seen through a circular mask.
    auto stripes = std::make_shared<Sprite>();
    for (int i = 0; i < 12; ++i) {
        stripes->graphics().beginFill(i % 2 ? 0xFFFFFF : 0xD35400);
        stripes->graphics().drawRect(150 + i * 12, 200, 12, 150);
        stripes->graphics().endFill();
    }
    auto maskShape = std::make_shared<Shape>();
    maskShape->graphics().beginFill(0x000000);
    // The stripes cover 150 to 294 across and 200 to 350 down, so (222, 275) is their middle. The
    // mask shares their parent and so their coordinates.
    maskShape->graphics().drawCircle(222, 275, 60);
    maskShape->graphics().endFill();
    root->addChild(stripes);
    root->addChild(maskShape);
    stripes->setMask(maskShape);

    // A multi-line, word-wrapped text field with a background and a border.
    auto info = std::make_shared<TextField>();
    info->setDefaultTextFormat(TextFormat(std::string("_sans"), 13.0, 0x102030u));
    info->setWordWrap(true);
    info->setMultiline(true);
    info->setBackground(true);
    info->setBackgroundColor(0xF4F1DE);
    info->setBorder(true);
    info->setX(320);
    info->setY(200);
    info->setWidth(170);
    info->setHeight(150);
    info->setText("Towers stand where the paths bend. Waves come at dusk.");
    root->addChild(info);
    return root;
}

}  // namespace app
