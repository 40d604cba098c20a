// The ground grid of broadphase proxies that short rays look up (world.h).
#include <algorithm>

#include "platform/physics/world.h"

namespace physics::detail {

namespace {

constexpr btScalar kWide = 64;   // m across in x or z: tested by every ray instead
constexpr int kMostCells = 256;  // a side; a larger world gets larger cells
constexpr int kMostCellsPerRay = 16;

// The cell of coordinate v along an axis starting at min, clamped to the grid.
int cellOf(btScalar v, btScalar min, btScalar perCell, int count) {
  const btScalar q = (v - min) * perCell;
  if (!(q > 0)) return 0;
  return std::min(static_cast<int>(q), count - 1);
}

// A static collider of ours; bodies, riders and objects of others move with the steps.
bool isStill(const btCollisionObject& o) {
  return o.getUserIndex() == kColliderTag &&
         !static_cast<const ColliderRecord*>(o.getUserPointer())->body;
}

bool meets(const btBroadphaseProxy& p, const btVector3& from, const btBroadphaseRayCallback& ray) {
  const btVector3 bounds[2] = {p.m_aabbMin, p.m_aabbMax};
  btScalar tmin = 1, lambdaMin = 0;
  return btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, lambdaMin,
                    ray.m_lambda_max);
}

}  // namespace

void RayGrid::build(const btCollisionWorld& world, bool statics) {
  stale = false;
  proxies.clear();
  wide.clear();
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  btScalar maxX = -BT_LARGE_FLOAT, maxZ = -BT_LARGE_FLOAT;
  minX = minZ = BT_LARGE_FLOAT;
  for (int i = 0; i < objects.size(); ++i) {
    if (isStill(*objects[i]) != statics) continue;
    const btBroadphaseProxy* p = objects[i]->getBroadphaseHandle();
    if (!p || !p->m_collisionFilterGroup) continue;  // pairs with nothing, hit by no ray
    const auto index = static_cast<std::uint32_t>(proxies.size());
    proxies.push_back(p);
    if (p->m_aabbMax.x() - p->m_aabbMin.x() > kWide ||
        p->m_aabbMax.z() - p->m_aabbMin.z() > kWide) {
      wide.push_back(index);
      continue;
    }
    minX = std::min(minX, p->m_aabbMin.x());
    minZ = std::min(minZ, p->m_aabbMin.z());
    maxX = std::max(maxX, p->m_aabbMax.x());
    maxZ = std::max(maxZ, p->m_aabbMax.z());
  }
  seen.assign(proxies.size(), 0);
  query = 0;
  if (proxies.size() == wide.size()) {
    nx = nz = 0;
    starts.assign(1, 0);
    entries.clear();
    return;
  }
  cell = std::max({btScalar(16), (maxX - minX) / kMostCells, (maxZ - minZ) / kMostCells});
  perCell = 1 / cell;
  nx = static_cast<int>((maxX - minX) / cell) + 1;
  nz = static_cast<int>((maxZ - minZ) / cell) + 1;
  // Two passes over the narrow ones: count per cell, then place.
  starts.assign(static_cast<std::size_t>(nx) * nz + 1, 0);
  auto forCells = [this](const btBroadphaseProxy& p, auto fn) {
    const int x0 = cellOf(p.m_aabbMin.x(), minX, perCell, nx),
              x1 = cellOf(p.m_aabbMax.x(), minX, perCell, nx);
    const int z0 = cellOf(p.m_aabbMin.z(), minZ, perCell, nz),
              z1 = cellOf(p.m_aabbMax.z(), minZ, perCell, nz);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(static_cast<std::size_t>(z) * nx + x);
  };
  std::size_t w = 0;
  for (std::uint32_t i = 0; i < proxies.size(); ++i) {
    if (w < wide.size() && wide[w] == i) {
      ++w;
      continue;
    }
    forCells(*proxies[i], [this](std::size_t c) { ++starts[c + 1]; });
  }
  for (std::size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
  entries.resize(starts.back());
  fill.assign(starts.begin(), starts.end() - 1);
  w = 0;
  for (std::uint32_t i = 0; i < proxies.size(); ++i) {
    if (w < wide.size() && wide[w] == i) {
      ++w;
      continue;
    }
    forCells(*proxies[i], [&](std::size_t c) { entries[fill[c]++] = i; });
  }
}

// The cells the segment's ground rectangle covers (none when it lies off the grid); false
// when they are too many.
bool RayGrid::cells(const btVector3& from, const btVector3& to, CellRange& r) const {
  r = {};
  if (nx == 0) return true;
  const btScalar loX = std::min(from.x(), to.x()), hiX = std::max(from.x(), to.x());
  const btScalar loZ = std::min(from.z(), to.z()), hiZ = std::max(from.z(), to.z());
  if (hiX < minX || loX > minX + nx * cell || hiZ < minZ || loZ > minZ + nz * cell) return true;
  r = {cellOf(loX, minX, perCell, nx), cellOf(hiX, minX, perCell, nx),
       cellOf(loZ, minZ, perCell, nz), cellOf(hiZ, minZ, perCell, nz)};
  return (r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) <= kMostCellsPerRay;
}

bool RayGrid::fits(const btVector3& from, const btVector3& to) { return cells(from, to, range_); }

void RayGrid::cast(const btVector3& from, btBroadphaseRayCallback& ray) {
  const CellRange& r = range_;
  if (++query == 0) {  // wrapped: no stamp may look fresh
    std::fill(seen.begin(), seen.end(), 0);
    query = 1;
  }
  for (std::uint32_t i : wide)
    if (meets(*proxies[i], from, ray)) ray.process(proxies[i]);
  for (int z = r.z0; z <= r.z1; ++z) {
    for (int x = r.x0; x <= r.x1; ++x) {
      const std::size_t c = static_cast<std::size_t>(z) * nx + x;
      for (std::uint32_t e = starts[c]; e < starts[c + 1]; ++e) {
        const std::uint32_t i = entries[e];
        if (seen[i] == query) continue;
        seen[i] = query;
        if (meets(*proxies[i], from, ray)) ray.process(proxies[i]);
      }
    }
  }
}

}  // namespace physics::detail
