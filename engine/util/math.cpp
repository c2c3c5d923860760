/*
 * Implements the longer operations of the vector, quaternion, matrix and colour types. Angles come
 * in as degrees and are turned into radians with kDeg. Quaternion euler and eulerAngles must agree
 * on the order qy * qx * qz, and trs builds its columns by rotating the unit axes, so a change to
 * the quaternion products reaches all of them.
 */
#include "engine/util/math.h"

#include <algorithm>

namespace eng {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.f;
float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
float wrap360(float a) {
    a = std::fmod(a, 360.f);
    // fmod keeps the sign, so -90 becomes 270 here. A tiny negative such as -1e-8 rounds to
    // exactly 360 in the addition, and the next line brings it to 0.
    if (a < 0) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    return a;
}
} // namespace

Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) { t = clamp01(t); return a + (b - a) * t; }
Vector2 Vector2::rotate(float degrees) const {
    float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    return {x * c - y * s, x * s + y * c};
}
Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) { t = clamp01(t); return a + (b - a) * t; }

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A unit quaternion holds half the angle: 90 degrees about z gives z and w of about 0.707.
    float h = degrees * kDeg * 0.5f, s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(float ex, float ey, float ez) {
    // Rotation applied z, then x, then y: q = qy * qx * qz.
    Quaternion qx = angleAxis(ex, {1, 0, 0});
    Quaternion qy = angleAxis(ey, {0, 1, 0});
    Quaternion qz = angleAxis(ez, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expanded form of q * v * inverse(q), which holds only for a unit quaternion.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::cross(u, v) * 2.f;
    return v + t * w + Vector3::cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of qy * qx * qz (rotation matrix R = Ry Rx Rz).
    Quaternion q = normalized();
    float r12 = 2 * (q.y * q.z - q.w * q.x); // element (1,2)
    float sx = -r12;
    // Rounding can push sx just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.9999f) {
        float r02 = 2 * (q.x * q.z + q.w * q.y);
        float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float r10 = 2 * (q.x * q.y + q.w * q.z);
        float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        // Beyond about 89.2 degrees of x either way, y and z turn about nearly the same axis and
        // only their combination can be recovered. With x 90, y 30, z 50 the result is 90, 0, 20.
        float r01 = 2 * (q.x * q.y - q.w * q.z);
        float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        ay = 0; // gimbal lock: fold the whole turn into z
        az = std::atan2(-r01, r00);
    }
    return {wrap360(ax / kDeg), wrap360(ay / kDeg), wrap360(az / kDeg)};
}

Matrix4 Matrix4::trs(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4 out;
    // Each column is the image of a unit axis, so scale acts first, then rotation, then
    // translation.
    Vector3 cx = r * Vector3{1, 0, 0} * s.x;
    Vector3 cy = r * Vector3{0, 1, 0} * s.y;
    Vector3 cz = r * Vector3{0, 0, 1} * s.z;
    out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
    out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
    out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
    out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
    return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += at(row, k) * o.at(k, col);
            r.at(row, col) = v;
        }
    return r;
}

// Takes the bottom row as 0, 0, 0, 1, so there is no divide by w.
Vector3 Matrix4::multiplyPoint(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4::multiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::inverseAffine(bool* ok) const {
    // Invert the 3x3 part, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // The bound is absolute: a uniform scale of 0.00005 has a determinant near 1.25e-13 and counts
    // as singular.
    if (std::fabs(det) < 1e-12f) {
        if (ok) *ok = false;
        return Matrix4{};
    }
    float inv = 1.f / det;
    Matrix4 r;
    r.at(0, 0) = A * inv; r.at(0, 1) = -(b * i - c * h) * inv; r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = B * inv; r.at(1, 1) = (a * i - c * g) * inv; r.at(1, 2) = -(a * f - c * d) * inv;
    r.at(2, 0) = C * inv; r.at(2, 1) = -(a * h - b * g) * inv; r.at(2, 2) = (a * e - b * d) * inv;
    Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Needs the 3x3 part filled in above: undoing p' = M * p + t gives an offset of minus the
    // inverse of M times t.
    Vector3 it = r.multiplyVector(t);
    r.at(0, 3) = -it.x; r.at(1, 3) = -it.y; r.at(2, 3) = -it.z;
    if (ok) *ok = true;
    return r;
}

Color Color::lerp(Color a, Color b, float t) { t = clamp01(t); return a + (b - a) * t; }

Color32 Color32::from(Color c) {
    // Clamps before scaling, so 2.0 gives 255 instead of overflowing the byte; 0.5 gives 127.5,
    // which rounds to 128.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

} // namespace eng
