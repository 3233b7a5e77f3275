/*
 * Lets librsvg draw the SVG through cairo into a plain buffer, then converts that buffer to the
 * straight alpha of an `Image`. Failures leave as an `Error`, and the owning pointers release
 * whatever was made by then.
 */
#include "tools/packer/Svg.h"

#include "tools/packer/Error.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace packer {
namespace {

template <auto release>
using Releaser = std::integral_constant<decltype(release), release>;

template <typename T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

// Takes ownership of `error`, which may be null. The exception is built from the message before
// unwinding frees it.
[[noreturn]] void fail(GError* error) {
    const Owned<GError, g_error_free> owned(error);
    throw Error("{}", error ? error->message : "cannot be rendered");
}

Pixel unpremultiply(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    // Half of alpha is added to round to the nearest: a stored 64 at alpha 128 gives (64 * 255 +
    // 64) / 128 = 128. The cap keeps a channel above its alpha from wrapping in eight bits.
    const auto channel = [&](int shift) {
        return uint8_t(std::min(255u, ((argb >> shift & 0xff) * 255 + alpha / 2) / alpha));
    };
    return {channel(16), channel(8), channel(0), uint8_t(alpha)};
}

} // namespace

Image renderSvg(const std::string& svg, double scale) {
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle)
        fail(error);

    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width < 1 || height < 1)
        throw Error("the drawing needs a width and a height in pixels");
    Image image(int(std::ceil(width * scale)), int(std::ceil(height * scale)));

    // Starts out clear, and must outlive the surface, which draws straight into it.
    std::vector<uint32_t> argb(size_t(image.width()) * image.height());
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, image.width(), image.height(),
        image.width() * int(sizeof(uint32_t))));
    const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
    cairo_scale(canvas.get(), scale, scale);
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle.get(), canvas.get(), &viewport, &error))
        fail(error);
    // Cairo may hold drawing back, so the buffer is read only after the flush.
    cairo_surface_flush(surface.get());

    std::ranges::transform(argb, &image.at(0, 0), unpremultiply);
    return image;
}

} // namespace packer
