// Box against box where one side is a trigger: a trigger only asks whether the two overlap,
// so a separating-axis test stands in for Bullet's contact-point generation (the costliest
// narrow-phase work of a city full of traffic, whose cars' trigger boxes lie on the road's
// boxes all the time). The manifold then holds one point at the penetration depth while
// they overlap and none otherwise, as the event pass reads it. Solid pairs keep Bullet's.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/physics/world.h"

namespace physics::detail {

namespace {

bool isTrigger(const btCollisionObjectWrapper* w) {
  return (w->getCollisionObject()->getCollisionFlags() &
          btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// How deep two boxes (half sizes ha, hb, placed at a and b) overlap along the axis that
// separates them least; zero or less when some axis separates them.
btScalar boxOverlap(const btTransform& a, const btVector3& ha, const btTransform& b,
                    const btVector3& hb) {
  // Near-parallel edges give near-zero cross axes: the small slack keeps them from
  // reporting a separation that is only rounding.
  constexpr btScalar kSlack = btScalar(1e-6);
  const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());  // b's axes in a's frame
  const btVector3 t = a.getBasis().transpose() * (b.getOrigin() - a.getOrigin());
  btMatrix3x3 absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(r[i][j]) + kSlack;

  btScalar least = BT_LARGE_FLOAT;
  auto axis = [&least](btScalar reach, btScalar gap) {
    least = std::min(least, reach - gap);
    return least > 0;
  };
  for (int i = 0; i < 3; ++i)  // a's faces
    if (!axis(ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2],
              std::fabs(t[i])))
      return 0;
  for (int j = 0; j < 3; ++j)  // b's faces
    if (!axis(ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j],
              std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j])))
      return 0;
  // Edge against edge: the axes are not unit length, so they only separate, and the depth
  // stays the faces' (which is all a trigger needs).
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar reach =
          ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const btScalar gap = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
      if (gap >= reach) return 0;
    }
  }
  return least;
}

class TriggerBoxAlgorithm : public btCollisionAlgorithm {
 public:
  TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
      : btCollisionAlgorithm(ci) {
    if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject()))
      manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
  }
  ~TriggerBoxAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    if (!manifold_) return;
    out->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    const btScalar depth =
        boxOverlap(ta, boxA->getHalfExtentsWithMargin(), tb, boxB->getHalfExtentsWithMargin());
    if (depth <= 0) return;
    btVector3 normal = ta.getOrigin() - tb.getOrigin();  // from b towards a
    normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : btVector3(0, 1, 0);
    out->addContactPoint(normal, (ta.getOrigin() + tb.getOrigin()) * btScalar(0.5), -depth);
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
};

struct BoxPairCreate : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithmCreateFunc* solid = nullptr;  // the configuration's own
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override {
    // A manifold handed in is shared with other parts of a compound: Bullet's own then.
    if (ci.m_manifold || !(isTrigger(a) || isTrigger(b)))
      return solid->CreateCollisionAlgorithm(ci, a, b);
    void* memory =
        ci.m_dispatcher1->allocateCollisionAlgorithm(static_cast<int>(sizeof(TriggerBoxAlgorithm)));
    return new (memory) TriggerBoxAlgorithm(ci, a, b);
  }
};

}  // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> installTriggerBoxTest(
    btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
  auto create = std::make_unique<BoxPairCreate>();
  create->solid = config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, create.get());
  return create;
}

}  // namespace physics::detail
