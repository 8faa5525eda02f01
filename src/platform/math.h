/*
 * Value types for vectors, colours and rotations, passed by copy and sharing no state, so calls
 * need no set order. Rotations are built by AngleAxis, Euler or LookRotation, combined with the
 * quaternion product, and applied to a vector with the other product. Both LookRotation and
 * AngleAxis lean on the vector Normalized returning exact zero for a degenerate direction.
 * Rotating a vector assumes a unit quaternion, while Inverse, Angle and EulerAngles accept other
 * lengths too.
 */
#pragma once
// Small vector and rotation maths. Conventions: left-handed, y up, z forward, x right; angles in degrees
// at the interface; Euler angles apply z, then x, then y (roll, pitch, yaw), like the usual game engines.
#include <cmath>

namespace hm {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    // A vector of length 1e-6 or less becomes exactly zero instead of being divided by a tiny
    // number; LookRotation tests for that exact zero to detect unusable directions.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Argument order sets the sign: up (0,1,0) crossed with forward (0,0,1) gives right (1,0,0), and
// swapping them gives left.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
// t is not clamped, so values outside 0..1 extrapolate beyond a or b.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 n = axis.Normalized();
        // A quaternion holds half the angle: 90 degrees about y gives roughly (0, 0.707, 0,
        // 0.707).
        float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation by z degrees about z, then x about x, then y about y.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    // The right-hand factor acts first, which is why Euler writes y * x * z to apply z first.
    // Swapping the factors generally gives a different rotation.
    Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        // Expanded form of q * v * inverse(q) for a unit q, needing just two cross products. For
        // 90 degrees about y and v = (0,0,1), t is (1.414,0,0), t * w adds (1,0,0) and the last
        // cross adds (0,0,-1), giving (1,0,0).
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // Compares components exactly, so q and -q differ here although they are the same rotation;
    // Angle reports 0 for that pair.
    bool operator==(const Quat&) const = default;
    Quat Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        if (n <= 0) return Identity();
        // Dividing by the squared length makes this a true inverse even when the quaternion is not
        // unit length.
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 0 ? Quat{x / n, y / n, z / n, w / n} : Identity();
    }
    // Euler angles in degrees (each 0..360), the inverse of Euler().
    Vec3 EulerAngles() const;
    // Rotation whose forward (z) looks along `forward` with `up` as near up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);
};

inline float QuatDot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline Quat Quat::Slerp(Quat a, Quat b, float t) {
    if (t <= 0) return a.Normalized();
    if (t >= 1) return b.Normalized();
    float d = QuatDot(a, b);
    // Negating b keeps its rotation but picks the shorter of the two arcs.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations (under about 3.6 degrees apart) are blended linearly, because sin(th)
    // would approach zero as a divisor below. This also keeps a dot product rounded above 1 away
    // from acos.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

inline float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as one rotation, so the result stays within 0..180
    // degrees.
    float d = std::fabs(QuatDot(a.Normalized(), b.Normalized()));
    return d >= 1 ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

inline Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    // With up parallel to forward the first cross product vanishes, so world z stands in for up;
    // if forward lies along z as well, the x axis is used.
    if (r.SqrLength() == 0) r = Cross(Vec3{0, 0, 1}, f).Normalized();
    if (r.SqrLength() == 0) r = {1, 0, 0};
    Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so s is 4w when it is positive; no rotation gives tr = 3, s = 4, w
    // = 1. Otherwise the branches below solve for the largest of x, y and z first, keeping the
    // divisor s well away from zero.
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

inline Vec3 Quat::EulerAngles() const {
    // Inverse of Ry * Rx * Rz.
    Quat q = Normalized();
    float sinx = 2 * (q.w * q.x - q.y * q.z);
    float ex;
    // Rounding can push the sine slightly past 1 at straight up or down, where asin would return
    // NaN, so pitch is pinned to 90 degrees with the matching sign.
    if (std::fabs(sinx) >= 1)
        ex = std::copysign(90.0f, sinx);
    else
        ex = std::asin(sinx) * kRadToDeg;
    float ey = std::atan2(2 * (q.w * q.y + q.x * q.z), 1 - 2 * (q.x * q.x + q.y * q.y)) * kRadToDeg;
    float ez = std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.x * q.x + q.z * q.z)) * kRadToDeg;
    // asin and atan2 give signed angles; -90 becomes 270.
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace hm
