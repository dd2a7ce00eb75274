// Physics step throughput of two standing humanoids (15 bones, 14 muscles each, pins on every
// bone), through our layer and written directly on Bullet in a plain loop with the same bodies,
// joints, motors and pins. Prints the ratio of the two per-step costs (target: at most 1.3).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/puppet/PuppetKit.h"

namespace {

using namespace ragduel::engine;

constexpr float Step = 0.02f;
const Vec3 Gravity{0.0f, -9.81f, 0.0f};

void OurLayer(benchmark::State& state) {
  Application app;
  Scene& scene = app.Scenes().CreateScene("Bench");
  // The benchmark argument is the substep count, 1 or 4, so both layers are compared at the same
  // solver work per tick.
  physics::PhysicsWorld world(app, {.substeps = static_cast<int>(state.range(0))});
  GameObject& floor = scene.CreateGameObject("Floor");
  floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  // A half height of 0.5 centred at y = -0.5 puts the floor's top at y = 0, the same as the bare
  // version's box.
  floor.AddComponent<physics::Collider>(physics::ColliderDef{.halfExtents = {20.0f, 0.5f, 20.0f}});
  for (float z : {-0.75f, 0.75f}) {
    GameObject& fighter = scene.CreateGameObject("Fighter");
    fighter.GetTransform().SetPositionAndRotation({0.0f, 0.0f, z}, EulerDegrees(0.0f, z < 0.0f ? 0.0f : 180.0f, 0.0f));
    if (!puppet::HumanoidBuilder::Build(fighter, puppet::DefaultHumanoid(), "bench").Ok()) state.SkipWithError("build");
  }
  // One untimed tick keeps first-frame work out of the measurement; BareBullet likewise takes one
  // step before its loop.
  app.Tick(Step);
  for (auto _ : state) app.Tick(Step);
  state.SetItemsProcessed(state.iterations());
}

// The same two fighters on Bullet alone.
class BareFighters {
 public:
  explicit BareFighters(int substeps) : _substeps(substeps) {
    _world.setGravity(btVector3(Gravity.x, Gravity.y, Gravity.z));
    _world.getSolverInfo().m_numIterations = 10;
    _world.getSolverInfo().m_splitImpulse = 1;
    auto floorShape = std::make_unique<btBoxShape>(btVector3(20.0f, 0.5f, 20.0f));
    _floor = std::make_unique<btCollisionObject>();
    _floor->setCollisionShape(floorShape.get());
    _floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    _world.addCollisionObject(_floor.get());
    _shapes.push_back(std::move(floorShape));
    for (float z : {-0.75f, 0.75f}) AddFighter(z, z < 0.0f ? 0.0f : SIMD_PI);
  }
  // The world keeps raw pointers to joints, bodies and floor, and it is destroyed after the
  // members that own them. They are therefore taken out here, joints first, while the bodies they
  // refer to still exist.
  ~BareFighters() {
    for (auto& joint : _joints) _world.removeConstraint(joint.get());
    for (auto& bone : _bones) _world.removeRigidBody(bone.body.get());
    _world.removeCollisionObject(_floor.get());
  }

  // Advances one full Step in equal substeps: 4 substeps give a dt of 0.005. The forces are
  // applied anew before each one because Bullet clears them at the end of stepSimulation.
  void StepOnce() {
    const float dt = Step / static_cast<float>(_substeps);
    for (int s = 0; s < _substeps; ++s) {
      for (Bone& bone : _bones) Drive(bone, dt);
      // A maximum of 0 substeps makes Bullet take one step of exactly dt instead of gathering time
      // towards its own fixed step.
      _world.stepSimulation(dt, 0);
    }
  }

 private:
  struct Bone {
    std::unique_ptr<btRigidBody> body;
    btGeneric6DofSpring2Constraint* joint = nullptr;
    btTransform target;  // animated centre-of-mass placement (the bind pose here)
    float mass;
    float strength;
    bool root;
  };

  void Drive(Bone& bone, float dt) {
    const puppet::HumanoidDef& def = _def;
    btRigidBody& body = *bone.body;
    if (bone.joint) {
      // Refreshes the joint angles from the bodies' present placement; getAngle would otherwise
      // return the values of the last calculation.
      bone.joint->calculateTransforms();
      for (int axis = 0; axis < 3; ++axis) {
        // The rest pose is angle zero, so the motor asks for the speed that would close the error
        // in one substep: 0.01 rad at dt 0.02 gives 0.5 rad/s, up to the muscle limit.
        const float speed = btClamped(-bone.joint->getAngle(axis) / dt, -def.maxMuscleSpeed, def.maxMuscleSpeed);
        // Axes 0 to 2 of the constraint are linear and 3 to 5 angular, hence the offset.
        bone.joint->setTargetVelocity(3 + axis, speed);
        bone.joint->setMaxMotorForce(3 + axis, bone.strength);
      }
    }
    // The pin is a damped spring on the centre of mass, computed as an acceleration so that the
    // gains do not depend on the bone's mass.
    btVector3 a = def.pinGain * (bone.target.getOrigin() - body.getCenterOfMassPosition()) -
                  def.pinDamping * body.getLinearVelocity();
    // Scaling the whole vector keeps its direction; an acceleration of twice the limit is halved.
    if (a.length() > def.maxPinAcceleration) a *= def.maxPinAcceleration / a.length();
    // Gravity is cancelled after the cap, so holding the weight uses up none of the limit. At rest
    // on its target a bone gets mass * 9.81 upwards.
    body.applyCentralForce(bone.mass * (a - btVector3(Gravity.x, Gravity.y, Gravity.z)));
    if (!bone.root) return;
    btQuaternion error = bone.target.getRotation() * body.getWorldTransform().getRotation().inverse();
    // A quaternion and its negative are the same rotation; a positive w picks the short way round.
    // With w = -0.5 the angle would be 240 degrees, and after the flip it is 120.
    if (error.w() < 0) error = -error;
    const float angle = error.getAngle();
    // A rotation near zero has no definite axis, so the spring part drops out and the damping
    // remains.
    const btVector3 axis = angle > 1e-5f ? error.getAxis() : btVector3(0, 0, 0);
    const btVector3 turn = def.rootTurnGain * angle * axis - def.rootTurnDamping * body.getAngularVelocity();
    // Inverting the inverse inertia gives the world inertia tensor, which turns the wanted angular
    // acceleration into a torque.
    body.applyTorque(body.getInvInertiaTensorWorld().inverse() * turn);
  }

  // Builds one fighter in the order of the definition's bones. A parent must come before its
  // children, because its joint position and body are looked up while the child is being made.
  void AddFighter(float z, float yaw) {
    const btTransform root(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(0, 0, z));
    std::vector<btVector3> joints;
    std::vector<btVector3> centres;
    // Parent indices count from the fighter's own first bone. The second fighter starts at 15, so
    // its parent 2 is _bones[17].
    const std::size_t first = _bones.size();
    for (const puppet::BoneDef& bone : _def.bones) {
      const btVector3 offset(bone.offset.x, bone.offset.y, bone.offset.z);
      const btVector3 parentJoint = bone.parent < 0 ? root.getOrigin() : joints[static_cast<std::size_t>(bone.parent)];
      joints.push_back(parentJoint + root.getBasis() * offset);
      centres.push_back(joints.back() + root.getBasis() * btVector3(bone.center.x, bone.center.y, bone.center.z));
      std::unique_ptr<btCollisionShape> shape;
      if (bone.shape == physics::ShapeType::Box)
        shape = std::make_unique<btBoxShape>(btVector3(bone.halfExtents.x, bone.halfExtents.y, bone.halfExtents.z));
      else if (bone.shape == physics::ShapeType::Sphere)
        shape = std::make_unique<btSphereShape>(bone.radius);
      else
        shape = std::make_unique<btCapsuleShape>(bone.radius, bone.height);
      btVector3 inertia;
      shape->calculateLocalInertia(bone.mass, inertia);
      // All bones start with the root's rotation, which makes every joint angle zero in the bind
      // pose that Drive steers back to.
      const btTransform placement(root.getRotation(), centres.back());
      btRigidBody::btRigidBodyConstructionInfo info(bone.mass, nullptr, shape.get(), inertia);
      info.m_startWorldTransform = placement;
      Bone made{std::make_unique<btRigidBody>(info), nullptr, placement, bone.mass, bone.strength, bone.parent < 0};
      made.body->setDamping(_def.linearDamping, _def.angularDamping);
      // Bodies that stand still would otherwise fall asleep, and the benchmark would time a world
      // doing less work.
      made.body->setActivationState(DISABLE_DEACTIVATION);
      if (bone.continuousCollision) {
        // The sweep starts when a bone moves more than 0.03 in one substep: above 1.5 units per
        // second with 1 substep, above 6 with 4.
        made.body->setCcdMotionThreshold(0.03f);
        made.body->setCcdSweptSphereRadius(0.024f);
      }
      _world.addRigidBody(made.body.get());
      _shapes.push_back(std::move(shape));
      // The vector may move its Bone entries as it grows, but the bodies stay at their heap
      // addresses, so the world's pointers and the joints' references hold.
      _bones.push_back(std::move(made));
      if (bone.parent < 0) continue;
      const std::size_t parent = first + static_cast<std::size_t>(bone.parent);
      const btVector3 jointAt = joints.back();
      // Both frames place the same joint point relative to a body's centre; the transposed basis
      // takes the world offset back into the body's own axes.
      const btTransform frameA(
          btQuaternion::getIdentity(),
          root.getBasis().transpose() * (jointAt - centres[static_cast<std::size_t>(bone.parent)]));
      const btTransform frameB(btQuaternion::getIdentity(), root.getBasis().transpose() * (jointAt - centres.back()));
      auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(*_bones[parent].body, *_bones.back().body, frameA,
                                                                    frameB, RO_XYZ);
      // Equal lower and upper limits lock the linear axes, leaving a ball joint with angular
      // limits.
      joint->setLinearLowerLimit(btVector3(0, 0, 0));
      joint->setLinearUpperLimit(btVector3(0, 0, 0));
      const Vec3 lower = glm::radians(bone.lowerLimit);
      const Vec3 upper = glm::radians(bone.upperLimit);
      joint->setAngularLowerLimit(btVector3(lower.x, lower.y, lower.z));
      joint->setAngularUpperLimit(btVector3(upper.x, upper.y, upper.z));
      for (int axis = 0; axis < 3; ++axis) {
        // Sets how much of the linear drift a step tries to correct: of an error of 0.01 about
        // 0.002 is left.
        joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        joint->enableMotor(3 + axis, true);
      }
      // The flag turns off collisions between the two linked bones, which would otherwise push
      // each other apart at the joint.
      _world.addConstraint(joint.get(), true);
      _bones.back().joint = joint.get();
      _joints.push_back(std::move(joint));
    }
  }

  puppet::HumanoidDef _def = puppet::DefaultHumanoid();
  int _substeps;
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  // Takes the addresses of the four members above, so it must stay declared after them: they are
  // built before it and destroyed after it.
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::unique_ptr<btCollisionObject> _floor;
  std::vector<Bone> _bones;
  std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> _joints;
};

void BareBullet(benchmark::State& state) {
  BareFighters fighters(static_cast<int>(state.range(0)));
  fighters.StepOnce();
  for (auto _ : state) fighters.StepOnce();
  state.SetItemsProcessed(state.iterations());
}

// The arguments and the minimum time become part of the run names that main looks up; a change
// here must be made there too.
BENCHMARK(OurLayer)->Arg(1)->Arg(4)->MinTime(1.0);
BENCHMARK(BareBullet)->Arg(1)->Arg(4)->MinTime(1.0);

// Keeps each run's CPU time per step so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Aggregates are left out, and with repetitions the last one overwrites the earlier times of the
  // same name.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) cpuPerStep[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> cpuPerStep;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* substeps : {"1", "4"}) {
    const auto ours = reporter.cpuPerStep.find(std::string("OurLayer/") + substeps + "/min_time:1.000");
    const auto bare = reporter.cpuPerStep.find(std::string("BareBullet/") + substeps + "/min_time:1.000");
    // A benchmark filter can leave out either side; no ratio is printed then.
    if (ours == reporter.cpuPerStep.end() || bare == reporter.cpuPerStep.end()) continue;
    // Times are in nanoseconds, the library's default unit, and a step is a whole Step of 0.02 s,
    // not a substep: 200000 ns print as 5000 steps/s.
    std::printf("substeps %s: our layer %.0f steps/s, bare Bullet %.0f steps/s, cost ratio %.2f (target <= 1.30)\n",
                substeps, 1e9 / ours->second, 1e9 / bare->second, ours->second / bare->second);
  }
  benchmark::Shutdown();
  return 0;
}
