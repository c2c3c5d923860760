/*
 * Defines small value types that are copied freely and own no memory. Short operations are inline
 * here; those with trigonometry, clamping or longer formulas are only declared. The == operators
 * compare each component exactly, so a computed result may differ from the expected literal by
 * rounding. Products combine right to left: in a * b, b acts first, for both Quaternion and
 * Matrix4.
 */
#pragma once
// Value types shared by the whole engine: vectors, quaternion (Euler order z, x, y),
// an affine matrix, rectangles and unclamped float colours.
#include <cmath>
#include <cstdint>

namespace eng {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when compared with a squared limit: (3, 4) gives 25, which is 5 * 5.
    float sqrMagnitude() const { return x * x + y * y; }
    // At or below a length of 1e-5 the result is the zero vector, not a unit one, which avoids
    // dividing by zero.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 lerp(Vector2 a, Vector2 b, float t);
    // Counter-clockwise rotation by degrees.
    Vector2 rotate(float degrees) const;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0. The way back
    // is explicit, since it drops z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    explicit operator Vector2() const { return {x, y}; }
    Vector2 xy() const { return {x, y}; }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The x axis crossed with the y axis gives the z axis, and swapping the arguments flips the
    // sign.
    static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

struct Quaternion {
    // The default is the identity rotation, not all zeros.
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Degrees; applied z first, then x, then y.
    static Quaternion euler(float ex, float ey, float ez);
    static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    Vector3 eulerAngles() const; // each in [0, 360)
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // Conjugate only, with no division by the squared length, so it is the inverse just for a unit
    // quaternion.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    // q and -q describe the same rotation but compare unequal.
    bool operator==(const Quaternion&) const = default;
};

// Affine transform, column vectors, stored column-major.
struct Matrix4 {
    // Starts as the identity; inverseAffine relies on this for the bottom row, which it does not
    // write.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4 trs(Vector3 t, Quaternion r, Vector3 s);
    Matrix4 operator*(const Matrix4& o) const;
    Vector3 multiplyPoint(Vector3 p) const;
    Vector3 multiplyVector(Vector3 v) const;
    // Inverse of an affine matrix; a singular one gives the identity and ok = false.
    Matrix4 inverseAffine(bool* ok = nullptr) const;
    // Columns lie one after another: at(0, 3) is m[12], the x translation.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

// x and y are the minimum corner as long as width and height are not negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// Float RGBA, stored unclamped and compared exactly; clamped only when drawn.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    // Alpha takes part in the arithmetic too: white plus white gives 2 in each channel, a
    // included.
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
    static Color lerp(Color a, Color b, float t);
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Colour in whole bytes, opaque black by default, as Color is.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 from(Color c);
    // Undoes from for each byte value: 128 becomes about 0.502, and from rounds that back to 128.
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

} // namespace eng
