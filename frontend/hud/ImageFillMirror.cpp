/*
 * Polls the source in Update, so the copy follows whatever changes the fill; nothing happens while
 * either image is missing.
 */
#include "frontend/hud/ImageFillMirror.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/Image.h"

ENGINE_DEFINE_CLASS(ImageFillMirror, "ImageFillMirror")
{
    builder.Field("ImageToCopy", &ImageFillMirror::ImageToCopy);
    builder.Field("CopyTo", &ImageFillMirror::CopyTo);
}

void ImageFillMirror::Update()
{
    engine::Image* from = ImageToCopy.Get();
    engine::Image* to = CopyTo.Get();
    if (from && to)
        to->SetFillAmount(from->fillAmount());
}
