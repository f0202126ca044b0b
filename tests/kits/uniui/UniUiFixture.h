#pragma once
// An engine stepped at 0.025 s frames (0.1 s is four frames) and helpers that make popups and
// layout rectangles.
#include <gtest/gtest.h>

#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace UniUiTest {

struct UniUiFixture : ::testing::Test {
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.025};

    // A popup with its own canvas and, when asked, a background canvas group on a child.
    Kestrelvane::UniUI::UniPopupBase* MakePopup(const char* name, bool withBackground = false) {
        auto* object = Platform::SceneObject::Create(name);
        object->SetActive(false);
        auto* popup = object->AddComponent<Kestrelvane::UniUI::UniPopupBase>();
        popup->canvas = object->AddComponent<Platform::Canvas>();
        if (withBackground) {
            auto* background = Platform::SceneObject::Create(std::string(name) + " background", &object->GetTransform());
            popup->bg = background->AddComponent<Platform::CanvasGroup>();
        }
        return popup;
    }

    Platform::RectTransform* MakeElement(Platform::Vector3 scale = {1, 1, 1}) {
        auto* object = Platform::SceneObject::Create("element");
        auto* rect = object->AddComponent<Platform::RectTransform>();
        object->GetTransform().SetLocalScale(scale);
        return rect;
    }
};

inline void ExpectNear(Platform::Vector3 actual, Platform::Vector3 expected, const char* where = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << where;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << where;
}

}  // namespace UniUiTest
