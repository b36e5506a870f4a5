#include "frontend/hud/RedLineChanger.h"

#include <cmath>

#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

ENGINE_DEFINE_CLASS(RedLineChanger, "RedLineChanger")
{
    builder.Field("ParentText", &RedLineChanger::ParentText);
    builder.Field("Transform", &RedLineChanger::Transform);
    builder.Field("SecondLine", &RedLineChanger::SecondLine);
    builder.Private("_length", &RedLineChanger::_length);
    builder.Private("_started", &RedLineChanger::_started);
}

namespace
{
// How far a line reaches above and below the characters, and its thickness.
constexpr float kOverhang = 20.0f;
constexpr float kThickness = 40.0f;

// Lays the line's rectangle from `from` to `to`, centred between them.
void Stretch(engine::RectTransform& line, engine::Vector3 from, engine::Vector3 to)
{
    engine::Vector3 d = to - from;
    line.sizeDelta = {std::sqrt(d.x * d.x + d.y * d.y), kThickness};
    line.SetAnchoredPosition({from.x + d.x / 2.0f, from.y + d.y / 2.0f});
    line.GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f));
}
} // namespace

void RedLineChanger::Start() { StartRoutine("StartUp", StartUp()); }

int RedLineChanger::TextLength() const
{
    return ParentText ? static_cast<int>(engine::TextLayout::DecodeUtf8(ParentText->text()).size()) : 0;
}

void RedLineChanger::ShowLine(bool shown)
{
    engine::Image* image = Transform ? Transform->GetComponent<engine::Image>() : nullptr;
    if (image)
        image->SetEnabled(shown);
}

engine::Routine RedLineChanger::StartUp()
{
    ShowLine(false);
    co_await engine::NextFrame();
    if (!_started || (TextLength() != _length && ParentText && ParentText->HasCharacterInfo()))
        Layout();
    ShowLine(true);
}

void RedLineChanger::Update()
{
    if (_started && TextLength() != _length)
        Layout();
}

void RedLineChanger::Layout()
{
    engine::Text* text = ParentText.Get();
    engine::RectTransform* line = Transform.Get();
    // A text without characters cannot be measured; the lines keep their last layout.
    if (!text || !line || !text->HasCharacterInfo())
        return;
    const engine::TextInfo& info = text->textInfo();
    _started = true;
    _length = TextLength();
    line->GetTransform()->SetLocalScale(engine::Vector3::One());

    const auto& chars = info.characterInfo;
    engine::Vector3 overhang{0.0f, kOverhang, 0.0f};
    // The first line runs down from the first character's top left to the last one's bottom right.
    Stretch(*line, chars.back().bottomRight + overhang, chars.front().topLeft - overhang);

    engine::RectTransform* second = SecondLine.Get();
    if (!second)
    {
        ShowLine(true);
        return;
    }
    int n = info.lineInfo.empty() ? 0 : info.lineInfo.front().characterCount;
    bool twoLines = info.lineCount > 1;
    if (twoLines && (n < 2 || n >= static_cast<int>(chars.size())))
    {
        // The first text line is too short to end the second line on; it stays off.
        engine::Log::Warning(engine::Str("RedLineChanger on '", GetGameObject()->Path(),
                                         "': the text's first line has no room for the second red line"));
        twoLines = false;
    }
    second->GetGameObject()->SetActive(twoLines);
    if (twoLines)
        Stretch(*second, chars[static_cast<size_t>(n)].bottomLeft - overhang,
                chars[static_cast<size_t>(n - 2)].topRight + overhang);
    ShowLine(true);
}
