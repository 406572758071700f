#include "frontend/PrimitiveGeometry.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {
// Few enough vertices that a software rasteriser draws hundreds of props in a frame; with smooth
// normals 16 sides still read as round, and 8 do for things a few dozen pixels across.
struct Tess {
    int segments;  // around the Y axis
    int rings;     // pole to pole on a sphere
};
Tess TessFor(PrimitiveGeometry::Detail d) {
    switch (d) {
        case PrimitiveGeometry::Detail::High:
            return {16, 8};
        case PrimitiveGeometry::Detail::Medium:
            return {12, 6};
        case PrimitiveGeometry::Detail::Low:
            break;
    }
    return {8, 4};
}
constexpr float kPi = 3.14159265358979f;

using G = PrimitiveGeometry;

uint16_t Add(G& g, Vector3 p, Vector3 n) {
    g.vertices.push_back({p, n});
    return static_cast<uint16_t>(g.vertices.size() - 1);
}

// Seen from outside, the left-handed view shows a triangle counter-clockwise when the plain cross
// product of its edges points into the surface; put every triangle in that order.
void Tri(G& g, uint16_t a, uint16_t b, uint16_t c) {
    const Vector3& pa = g.vertices[a].position;
    Vector3 n = g.vertices[a].normal + g.vertices[b].normal + g.vertices[c].normal;
    Vector3 cr = glm::cross(g.vertices[b].position - pa, g.vertices[c].position - pa);
    if (glm::dot(cr, n) > 0.0f) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
}

void Quad(G& g, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Tri(g, a, b, c);
    Tri(g, a, c, d);
}

Vector3 Around(int i, int segments, float radius, float y) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void Box(G& g) {
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        Vector3 c = n * 0.5f;
        uint16_t a = Add(g, c - u * 0.5f - v * 0.5f, n);
        uint16_t b = Add(g, c + u * 0.5f - v * 0.5f, n);
        uint16_t d = Add(g, c + u * 0.5f + v * 0.5f, n);
        uint16_t e = Add(g, c - u * 0.5f + v * 0.5f, n);
        Quad(g, a, b, d, e);
    }
}

// A disc at height y facing up (+1) or down (-1).
void Cap(G& g, const Tess& t, float y, float radius, float facing) {
    Vector3 n(0, facing, 0);
    uint16_t centre = Add(g, {0, y, 0}, n);
    uint16_t first = Add(g, Around(0, t.segments, radius, y), n);
    uint16_t prev = first;
    for (int i = 1; i <= t.segments; ++i) {
        uint16_t cur = i == t.segments ? first : Add(g, Around(i, t.segments, radius, y), n);
        Tri(g, centre, prev, cur);
        prev = cur;
    }
}

// Rings of a surface of revolution: (radius, y, normal radial part, normal y) per ring, smooth.
struct Ring {
    float radius, y, nr, ny;
};

void Revolve(G& g, const Tess& t, const std::vector<Ring>& rings) {
    std::vector<uint16_t> start;
    for (const Ring& r : rings) {
        start.push_back(static_cast<uint16_t>(g.vertices.size()));
        for (int i = 0; i <= t.segments; ++i) {
            Vector3 p = Around(i, t.segments, r.radius, r.y);
            Vector3 dir = Around(i, t.segments, 1.0f, 0.0f);
            Add(g, p, glm::normalize(Vector3(dir.x * r.nr, r.ny, dir.z * r.nr)));
        }
    }
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        for (int i = 0; i < t.segments; ++i) {
            auto a = static_cast<uint16_t>(start[k] + i), b = static_cast<uint16_t>(start[k] + i + 1);
            auto c = static_cast<uint16_t>(start[k + 1] + i + 1), d = static_cast<uint16_t>(start[k + 1] + i);
            // Rings that shrink to a point give one real triangle per quad.
            if (rings[k].radius < 1e-6f)
                Tri(g, a, c, d);
            else if (rings[k + 1].radius < 1e-6f)
                Tri(g, a, b, c);
            else
                Quad(g, a, b, c, d);
        }
}

void Sphere(G& g, const Tess& t) {
    std::vector<Ring> rings;
    for (int j = 0; j <= t.rings; ++j) {
        float phi = kPi * static_cast<float>(j) / static_cast<float>(t.rings);  // 0 at the bottom pole
        float s = std::sin(phi), c = -std::cos(phi);
        rings.push_back({0.5f * s, 0.5f * c, s, c});
    }
    Revolve(g, t, rings);
}

void Cylinder(G& g, const Tess& t) {
    Revolve(g, t, {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}});
    Cap(g, t, 1.0f, 0.5f, 1.0f);
    Cap(g, t, -1.0f, 0.5f, -1.0f);
}

void Capsule(G& g, const Tess& t) {
    std::vector<Ring> rings;
    const int half = t.rings / 2;
    for (int j = 0; j <= half; ++j) {  // bottom hemisphere, pole first
        float phi = 0.5f * kPi * static_cast<float>(j) / half;
        rings.push_back({0.5f * std::sin(phi), -0.5f - 0.5f * std::cos(phi), std::sin(phi), -std::cos(phi)});
    }
    for (int j = 0; j <= half; ++j) {  // top hemisphere, equator first
        float phi = 0.5f * kPi * static_cast<float>(j) / half;
        rings.push_back({0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    Revolve(g, t, rings);
}

void Cone(G& g, const Tess& t) {
    // The slope's normal leans up by the cone's half-angle: radius 0.5 over height 1.
    Vector2 n = glm::normalize(Vector2(1.0f, 0.5f));
    Revolve(g, t, {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}});
    Cap(g, t, -0.5f, 0.5f, -1.0f);
}

void Plane(G& g) {
    Vector3 n(0, 1, 0);
    uint16_t a = Add(g, {-5, 0, -5}, n), b = Add(g, {5, 0, -5}, n), c = Add(g, {5, 0, 5}, n), d = Add(g, {-5, 0, 5}, n);
    Quad(g, a, b, c, d);
}
}  // namespace

PrimitiveGeometry PrimitiveGeometry::Build(PrimitiveMesh mesh, Detail detail) {
    G g;
    const Tess t = TessFor(detail);
    switch (mesh) {
        case PrimitiveMesh::Box:
            Box(g);
            break;
        case PrimitiveMesh::Sphere:
            Sphere(g, t);
            break;
        case PrimitiveMesh::Cylinder:
            Cylinder(g, t);
            break;
        case PrimitiveMesh::Capsule:
            Capsule(g, t);
            break;
        case PrimitiveMesh::Cone:
            Cone(g, t);
            break;
        case PrimitiveMesh::Plane:
            Plane(g);
            break;
    }
    return g;
}

PrimitiveGeometry PrimitiveGeometry::ShadowQuad() {
    G g;
    Vector3 n(0, 1, 0);
    uint16_t a = Add(g, {-0.5f, 0, -0.5f}, n), b = Add(g, {0.5f, 0, -0.5f}, n), c = Add(g, {0.5f, 0, 0.5f}, n),
             d = Add(g, {-0.5f, 0, 0.5f}, n);
    Quad(g, a, b, c, d);
    return g;
}

Vector3 PrimitiveGeometry::BoundsMin(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule:
            return {-0.5f, -1.0f, -0.5f};
        case PrimitiveMesh::Plane:
            return {-5.0f, 0.0f, -5.0f};
        default:
            return Vector3(-0.5f);
    }
}

Vector3 PrimitiveGeometry::BoundsMax(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case PrimitiveMesh::Plane:
            return {5.0f, 0.0f, 5.0f};
        default:
            return Vector3(0.5f);
    }
}

}  // namespace engine
