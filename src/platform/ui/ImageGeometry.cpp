#include "platform/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ImageGeometry {
namespace {

// Points of the image in fractions of its rectangle (0..1, y down, as texture coordinates run).
struct Frame {
    const RectF& rect;
    TextureId texture;
    Color color;

    Vector2 Screen(Vector2 n) const { return {rect.x + n.x * rect.width, rect.y + n.y * rect.height}; }

    void Rect(std::vector<Quad>& out, Vector2 a, Vector2 b) const {
        Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) return;
        Quad q;
        q.texture = texture;
        q.color = color;
        q.corners = {Screen(lo), Screen({hi.x, lo.y}), Screen(hi), Screen({lo.x, hi.y})};
        q.uvMin = lo;
        q.uvMax = hi;
        out.push_back(q);
    }

    // A right triangle with its right angle at `corner`; the other two points share its row or column.
    // A quad's first triangle is corners 0, 1, 2 with the texture running along 0→1 and 1→2, so the right
    // angle goes to corner 1 and corner 3 folds onto corner 0.
    void Triangle(std::vector<Quad>& out, Vector2 corner, Vector2 a, Vector2 b) const {
        constexpr float eps = 1e-5f;
        Vector2 sameRow = std::fabs(a.y - corner.y) < eps ? a : b;
        Vector2 sameColumn = std::fabs(a.y - corner.y) < eps ? b : a;
        if (std::fabs(sameRow.x - corner.x) < eps || std::fabs(sameColumn.y - corner.y) < eps) return;
        Quad q;
        q.texture = texture;
        q.color = color;
        q.corners = {Screen(sameRow), Screen(corner), Screen(sameColumn), Screen(sameRow)};
        q.uvMin = sameRow;
        q.uvMax = sameColumn;
        out.push_back(q);
    }
};

void AppendRadial(std::vector<Quad>& out, const Frame& frame, FillOrigin origin, bool clockwise,
                  float amount) {
    // Edge midpoints in the order a clockwise sweep meets them on screen: bottom, left, top, right.
    constexpr Vector2 directions[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    int start = 0;
    switch (origin) {
    case FillOrigin::Bottom:
        start = 0;
        break;
    case FillOrigin::Left:
        start = 1;
        break;
    case FillOrigin::Top:
        start = 2;
        break;
    case FillOrigin::Right:
        start = 3;
        break;
    }
    auto direction = [&](int k) { return directions[((clockwise ? start + k : start - k) % 4 + 4) % 4]; };
    float sweep = amount * 360.0f;
    for (int k = 0; k < 4; ++k) {
        float angle = std::clamp(sweep - 90.0f * k, 0.0f, 90.0f);
        if (angle <= 0) break;
        // A quarter of the image in its own frame: the sweep enters along y, leaves along x, the centre
        // at the origin and the far corner at (1, 1).
        Vector2 along = direction(k), across = direction(k + 1);
        auto at = [&](float x, float y) {
            return Vector2{0.5f + 0.5f * (x * across.x + y * along.x),
                           0.5f + 0.5f * (x * across.y + y * along.y)};
        };
        if (angle >= 90.0f) {
            frame.Rect(out, at(0, 0), at(1, 1));
        } else if (angle <= 45.0f) {
            float reach = std::tan(angle * std::numbers::pi_v<float> / 180.0f);
            frame.Triangle(out, at(0, 1), at(0, 0), at(reach, 1));
        } else {
            float height = std::tan((90.0f - angle) * std::numbers::pi_v<float> / 180.0f);
            frame.Rect(out, at(0, height), at(1, 1));
            frame.Triangle(out, at(0, height), at(0, 0), at(1, height));
        }
    }
}

} // namespace

void AppendSimple(std::vector<Quad>& out, TextureId texture, const RectF& rect, Color color) {
    Frame{rect, texture, color}.Rect(out, {0, 0}, {1, 1});
}

void AppendFilled(std::vector<Quad>& out, TextureId texture, const RectF& rect, Color color,
                  FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (!(amount > 0)) return;
    Frame frame{rect, texture, color};
    if (amount >= 1) {
        frame.Rect(out, {0, 0}, {1, 1});
        return;
    }
    switch (method) {
    case FillMethod::Horizontal:
        if (origin == FillOrigin::Right)
            frame.Rect(out, {1 - amount, 0}, {1, 1});
        else
            frame.Rect(out, {0, 0}, {amount, 1});
        break;
    case FillMethod::Vertical:
        if (origin == FillOrigin::Top)
            frame.Rect(out, {0, 0}, {1, amount});
        else
            frame.Rect(out, {0, 1 - amount}, {1, 1});
        break;
    case FillMethod::Radial360:
        AppendRadial(out, frame, origin, clockwise, amount);
        break;
    }
}

void AppendSliced(std::vector<Quad>& out, TextureId texture, const RectF& rect, Color color,
                  std::array<float, 4> border, std::array<float, 4> textureBorder) {
    // Borders wider than the rectangle shrink together, as corners would otherwise overlap.
    auto fit = [](float& a, float& b, float span) {
        float sum = a + b;
        if (sum > span && sum > 0) {
            a *= span / sum;
            b *= span / sum;
        }
    };
    fit(border[0], border[2], rect.width);
    fit(border[1], border[3], rect.height);
    float xs[4] = {rect.x, rect.x + border[0], rect.Right() - border[2], rect.Right()};
    float ys[4] = {rect.y, rect.y + border[1], rect.Bottom() - border[3], rect.Bottom()};
    float us[4] = {0, textureBorder[0], 1 - textureBorder[2], 1};
    float vs[4] = {0, textureBorder[1], 1 - textureBorder[3], 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            RectF piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (piece.width <= 0 || piece.height <= 0) continue;
            Quad q = Quad::FromRect(texture, piece, color);
            q.uvMin = {us[column], vs[row]};
            q.uvMax = {us[column + 1], vs[row + 1]};
            out.push_back(q);
        }
    }
}

} // namespace platform::ImageGeometry
