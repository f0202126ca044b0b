// The enter-name popup and the leaderboard in a real window on a virtual X display: a name
// typed and a country picked through SDL's own event queue (mouse buttons and text input),
// then the country list and the drawn leaderboard checked at known pixels.
#include <cstring>
#include <string>

#include <SDL.h>

#include "game/flow/DataKey.h"
#include "game/screens/MenuController.h"
#include "game/services/PopupEnterName.h"
#include "game/services/PopupRank.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Window.h"
#include "platform/services/LocalGameBackend.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/SdlMouse.h"
#include "tests/support/VirtualDisplay.h"

using namespace ScreensTest;
using Platform::Color;
using Quellbrook::Data::DataKey;

namespace {

class RankWindow : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (std::string why = display_.Start(460); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
        backend_ = Platform::LocalGameBackend::Open(std::nullopt, 5);
        backend_->SetLatency(0.3);
        backend_->SetTitleId("4F2A9");
        backend_->Seed({{"Lena", "DE", 87}, {"Sam", "US", 70}, {"Jonas", "DE", 40}, {"Mia", "DE", 20}});
        Platform::GameBackend::Use(backend_);
        Quellbrook::Data::Data::currentLevel = 30;
        Quellbrook::Data::DataHander::isNewGame = false;
        Platform::RenderOptions render;
        render.target = Platform::RenderTarget::Window;
        render.software = true;  // the same pixels on every machine
        Start({}, render);
        ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
        driver_->Step();
    }
    void TearDown() override {
        Stop();
        Platform::GameBackend::Use(nullptr);
        ScreensFixture::TearDown();
    }
    SDL_Window* Window() { return render_->GetWindow()->Handle(); }
    // Where an object is drawn, in window pixels from the top left.
    struct Pixel {
        int x, y;
    };
    Pixel At(Platform::SceneObject& o) {
        Platform::Vector2 s = ScreenOf(o);
        int h = 0;
        SDL_GetWindowSize(Window(), nullptr, &h);
        return {static_cast<int>(s.x), h - static_cast<int>(s.y)};
    }
    void Click(Platform::SceneObject& o) {
        const Pixel p = At(o);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ASSERT_TRUE(PushLeftButton(Window(), type, p.x, p.y)) << SDL_GetError();
            driver_->Step();
        }
        Settle();
    }
    void TypeText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(Window());
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        driver_->Step();
    }
    std::shared_ptr<Platform::Bitmap> Capture() {
        render_->RequestCapture();
        driver_->Step();
        EXPECT_EQ(render_->CaptureError(), "");
        return render_->LastCapture();
    }
    // A point `dx` canvas units right of an object's centre (the window shows the canvas at half size).
    Color PixelOf(const Platform::Bitmap& shot, Platform::SceneObject& o, int dx = 0) {
        const Pixel p = At(o);
        return shot.GetPixel(p.x + dx / 2, p.y);
    }
    static void ExpectNear(Color c, int r, int g, int b) {
        EXPECT_NEAR(c.r * 255.0f, r, 6.0f);
        EXPECT_NEAR(c.g * 255.0f, g, 6.0f);
        EXPECT_NEAR(c.b * 255.0f, b, 6.0f);
    }

    VirtualDisplay display_;
    std::shared_ptr<Platform::LocalGameBackend> backend_;
};

TEST_F(RankWindow, ANameTypedAndACountryPickedWithRealEventsThenTheBoardIsDrawn) {
    Platform::SceneObject& menu = Quellbrook::Controller::MenuController::Instance().GetSceneObject();
    Click(*Child(menu, "Bar/Rank"));
    auto* enter = dynamic_cast<PopupEnterName*>(Factory().popupEnterNameHandler.Get());
    ASSERT_NE(enter, nullptr);
    Platform::SceneObject& popup = enter->GetSceneObject();

    Click(*Child(popup, "Panel/Name"));
    TypeText("Abc");
    TypeText("!");
    EXPECT_EQ(enter->ifName->Text(), "Abc");

    Click(*Child(popup, "Panel/Country/Down"));
    CountryView& view = *enter->contrySelect->viewContry;
    ASSERT_TRUE(view.GetSceneObject().IsActiveSelf());
    auto shot = Capture();
    ASSERT_TRUE(shot);
    // The first entry: Afghanistan's black hoist band, the row's white face, the list's frame.
    Platform::SceneObject& first = view.content->GetChild(0)->GetSceneObject();
    const Color hoist = PixelOf(*shot, first, -250);
    EXPECT_LT(hoist.r + hoist.g + hoist.b, 0.3f) << "the flag's black band";
    ExpectNear(PixelOf(*shot, first, 250), 255, 255, 255);

    // Germany, scrolled into view, then clicked.
    view.content->GetSceneObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({0.0f, 75.0f * 80.0f});
    driver_->Step();
    Click(view.content->GetChild(75)->GetSceneObject());
    EXPECT_FALSE(view.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(enter->contrySelect->countryCodeSelect, "DE");

    Click(*Child(popup, "Panel/Enter"));
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_USER_NAME), "Abc");
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_COUNTRY_CODE), "DE");
    auto* rank = dynamic_cast<PopupRank*>(Factory().popupRankHandler.Get());
    ASSERT_NE(rank, nullptr);
    ASSERT_TRUE(driver_->StepUntil([&] { return !rank->fetch->IsActiveSelf(); }, 900));
    Settle();

    shot = Capture();
    ASSERT_TRUE(shot);
    Platform::SceneObject& row0 = rank->playersInfo[0]->GetSceneObject();
    Platform::SceneObject& row2 = rank->playersInfo[2]->GetSceneObject();
    Platform::SceneObject& row3 = rank->playersInfo[3]->GetSceneObject();
    Platform::SceneObject& row4 = rank->playersInfo[4]->GetSceneObject();
    ExpectNear(PixelOf(*shot, row0, 200), 0xff, 0xe2, 0x7a);  // the gold first row
    ExpectNear(PixelOf(*shot, row2, 200), 0xf2, 0xc0, 0x8f);  // the bronze third
    ExpectNear(PixelOf(*shot, row3, 200), 0x9d, 0xf0, 0x7a);  // the player's own row
    ExpectNear(PixelOf(*shot, row4, 200), 0xff, 0xff, 0xff);  // an ordinary row
    const Color medal = PixelOf(*shot, row0, -360 - 22);
    EXPECT_GT(medal.r, 0.8f) << "the gold medal";
    EXPECT_LT(medal.b, 0.4f);
    // Germany's flag on Lena's row: black, red and gold bands from top to bottom.
    const Pixel flag = At(rank->playersInfo[0]->imgFlag->GetSceneObject());
    const Color black = shot->GetPixel(flag.x, flag.y - 7), gold = shot->GetPixel(flag.x, flag.y + 7);
    EXPECT_LT(black.r + black.g + black.b, 0.3f);
    EXPECT_GT(gold.r, 0.9f);
    EXPECT_GT(gold.g, 0.7f);
    // In the country tab the player is third: the bronze background over the own one.
    Click(*Child(rank->GetSceneObject(), "Panel/Country"));
    shot = Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(rank->playersInfo[2]->txtPlayerName->text, "Abc");
    ExpectNear(PixelOf(*shot, row2, 200), 0xf2, 0xc0, 0x8f);
}

}  // namespace
