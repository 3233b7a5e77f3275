/*
 * Flies enemies along scripted paths, one step a frame. `baseMove` picks the flight by the
 * record's type, and `moveLoop` then calls its `advance` until `IsMoveFinished` holds. Some
 * flights swing about an axis, while the others head from a start to a target and differ in what
 * they do on the way or after it. Steps are not scaled by `dt`, which only feeds the timers, so
 * the pace follows the frame rate. A flight keeps a reference to its enemy, which must outlive it.
 */
#include "Classes/battle/enemy/EnemyBaseMove.h"

#include "Classes/battle/Angles.h"
#include "Classes/battle/enemy/ZVBaseEnemy.h"
#include "Classes/battle/pilot/ZVBaseHero.h"

namespace cirrus {
namespace {

constexpr float kSpeed = 7; // points per frame
constexpr float kSwingingSpeed = kSpeed / 2;

bool isInWindow(const Node& node) {
    return pointInRect(node.position(), Rect::of(windowSize()));
}

// The ways along an axis.
constexpr float kLeft = -1;
constexpr float kRight = 1;
constexpr float kDown = -1;

/// Half waves of a sine, to one side and then to the other.
struct Swing {
    float moveState; ///< the way it swings at present
    // The largest offset of a single frame, not the width of the wave. At 2 degrees a frame, half
    // a wave adds up to about 57 times this.
    float amplitude;
    float phase; ///< degrees
    float phaseStep;

    /// How far it carries in the next frame.
    float next() {
        phase += phaseStep;
        const float offset = moveState * amplitude * std::sin(radians(phase));
        // Tested after the offset is worked out, so the last step still goes the old way. With
        // steps of 2 from 0, frame 90 reaches exactly 180 and frame 91 starts the other side.
        if (phase > 180) {
            phase = 0;
            moveState = -moveState;
        }
        return offset;
    }
};

/// `kMoveWaveAcross`
class Enemy_MoveTo_SinToLeft final : public EnemyBaseMove {
public:
    // `targetY` is no place here: it is the phase in degrees at which the swing begins.
    Enemy_MoveTo_SinToLeft(const MoveStruct& move, ZVBaseEnemy& moved)
        : EnemyBaseMove(moved), swing{kDown, move.amplitude, move.targetY, 2} {}

    bool IsMoveFinished() const override { return enemy.x() > windowSize().width + enemy.width(); }

private:
    void advance(float) override { flyBy({kSwingingSpeed, swing.next()}); }

    Swing swing;
};

/// `kMoveSwayRight`. Without an amplitude it just falls.
class Enemy_MoveTo_SinToDown : public EnemyBaseMove {
public:
    Enemy_MoveTo_SinToDown(const MoveStruct& move, ZVBaseEnemy& moved, float firstWay = kRight)
        : EnemyBaseMove(moved), swing{firstWay, move.amplitude, move.targetX,
                                      move.amplitude != 0 ? 5 / move.amplitude : 0} {}

    bool IsMoveFinished() const override { return enemy.y() < -enemy.height(); }

private:
    void advance(float) override { flyBy({swing.next(), -kSwingingSpeed}); }

    Swing swing;
};

/// `kMoveSwayLeft`
class Enemy_MoveTo_SinToDown2 final : public Enemy_MoveTo_SinToDown {
public:
    Enemy_MoveTo_SinToDown2(const MoveStruct& move, ZVBaseEnemy& moved)
        : Enemy_MoveTo_SinToDown(move, moved, kLeft) {}
};

/// `kMoveSwayAttack`. The attack is left to the enemy's own fire timer.
using Enemy_MoveTo_SinToDownAndAtk = Enemy_MoveTo_SinToDown;

/// A frame's step from one point towards another. The rough π bends it a little, and the levels count on
/// that.
Vec2 stepTowards(Vec2 start, Vec2 target) {
    // The difference points from the target back to the start, so a positive `dx` means that the
    // target lies to the left.
    const auto [dx, dy] = start - target;
    // Straight up or down there is no slope, and the arctangent of `-dy` stands in: a target 100
    // points below gives about -89.4 degrees.
    double degrees = std::atan(dx != 0 ? dy / dx : -dy) * 180 / kRoughPi;
    // The arctangent only covers headings to the right, so those to the left are turned into their
    // quadrant. From (300, 400) to (200, 300) the slope gives 45 degrees, which becomes 225, down
    // and to the left. The rough π tells only here, in the added half turn; elsewhere the two
    // conversions cancel out.
    if (dx > 0)
        degrees = dy > 0 ? std::abs(degrees) + 180 : 180 - std::abs(degrees);
    const double heading = degrees * kRoughPi / 180;
    return {static_cast<float>(kSpeed * std::cos(heading)), static_cast<float>(kSpeed * std::sin(heading))};
}

/// `kMoveLine`, and how every flight with a target begins.
class Enemy_MoveTo_Pos : public EnemyBaseMove {
public:
    Enemy_MoveTo_Pos(const MoveStruct& move, ZVBaseEnemy& moved)
        : EnemyBaseMove(moved), startPos(moved.position()), target{move.targetX, move.targetY},
          step(stepTowards(startPos, target)) {}

    // Compares distances because a step seldom lands on the target itself. With a target 100
    // points away, step 14 reaches 98 and step 15 ends the flight at 105.
    bool IsMoveFinished() const override { return overshoot() > 0; }

protected:
    void advance(float) override { flyBy(step); }

    /// How much further from its start the enemy is than the target.
    float overshoot() const { return distance(startPos, enemy.position()) - distance(startPos, target); }

    // These two leave its facing as it is.
    void glide() { enemy.setPosition(enemy.position() + step); }
    void rise() { enemy.setY(enemy.y() + 0.005f * windowSize().height); }

    // The order of these three matters: `step` is initialised from the two before it.
    Vec2 startPos;
    Vec2 target;
    Vec2 step;
};

/// `kMoveThrough`
class Enemy_MoveTo_Pos_Atk final : public Enemy_MoveTo_Pos {
public:
    using Enemy_MoveTo_Pos::Enemy_MoveTo_Pos;

    // Past the target it keeps its course until its centre is out of the window.
    bool IsMoveFinished() const override { return overshoot() > 0 && !isInWindow(enemy); }
};

/// `kMoveLineAttack`. The attack is left to the enemy's own fire timer.
using Enemy_MoveTo_Pos_Atk2 = Enemy_MoveTo_Pos;

/// `kMoveDive`
class Enemy_Move_Pos_DiffSpeed final : public Enemy_MoveTo_Pos {
public:
    Enemy_Move_Pos_DiffSpeed(const MoveStruct& move, ZVBaseEnemy& moved) : Enemy_MoveTo_Pos(move, moved) {
        // Only the vertical part grows, up to double, so the dive is steeper and passes beside the
        // target. It still ends, since `overshoot` measures distance from the start.
        step.y *= 1 + randomFraction();
    }
};

/// `kMoveHover`
class Enemy_MoveTo_Pos_Atk_Forever final : public Enemy_MoveTo_Pos {
public:
    using Enemy_MoveTo_Pos::Enemy_MoveTo_Pos;

    // Being outside is not enough, as the enemy may also start there.
    bool IsMoveFinished() const override { return isLeaving() && !isInWindow(enemy); }

private:
    bool isLeaving() const { return stayTime >= 10; }

    void advance(float dt) override {
        // Counts from the first frame, so the ten seconds include the approach.
        stayTime += dt;
        if (isLeaving())
            rise();
        else if (overshoot() < 0)
            glide();
        else
            sway();
    }

    void sway() {
        enemy.setX(enemy.x() + swayState * 0.005f * enemy.width());
        // The product is positive once the enemy is beyond `turnX` in the direction it is going,
        // whichever that is.
        if (swayState * (enemy.x() - turnX) > 0) {
            const float span = windowSize().width;
            swayState = -swayState;
            // In a window 600 wide with the target at 300, the next turn lies between 360 and 480
            // on the way right, and between 240 and 360 on the way left. An enemy already beyond
            // it turns again in the next frame.
            turnX = target.x + swayState * 0.1f * span + randomFraction() * 0.2f * span;
        }
    }

    float swayState = kRight;
    float turnX = randomFraction() * windowSize().width;
    float stayTime = 0;
};

/// `kMoveStrike`
class Enemy_MoveTo_Pos_Atk_Wait final : public Enemy_MoveTo_Pos {
public:
    using Enemy_MoveTo_Pos::Enemy_MoveTo_Pos;

    bool IsMoveFinished() const override {
        return waitState == State::Rising && enemy.y() > windowSize().height + 0.5f * enemy.height();
    }

private:
    enum class State { Approaching, Aiming, Fired, Rising };

    void advance(float dt) override {
        const Vec2 pilot = registry().hero->position();
        if (waitState == State::Rising) {
            rise();
        } else {
            // Comes before the glide, so a braked step already counts in this frame. The enemy
            // keeps creeping on while it aims and fires.
            attack(pilot, dt);
            glide();
        }
        if (!enemy.noRotation)
            SetRotationByPoint(pilot, enemy.position(), enemy);
    }

    void attack(Vec2 pilot, float dt) {
        switch (waitState) {
        case State::Approaching:
            if (overshoot() > 0)
                brake();
            break;
        case State::Aiming:
            waitTime += dt;
            if (waitTime > 0.2f) {
                enemy.fire(pilot);
                waitState = State::Fired;
            }
            break;
        // Reached from `Fired`, one frame after the shot.
        default: waitState = State::Rising;
        }
    }

    void brake() {
        // Two percent a frame: a step of 7 along one axis drops below 1 after 97 frames, about 295
        // points beyond the target. The loss is never total, so the threshold is what ends the
        // braking.
        step = step * 0.98f;
        if (std::abs(step.x) < 1 && std::abs(step.y) < 1)
            waitState = State::Aiming;
    }

    State waitState = State::Approaching;
    float waitTime = 0;
};

} // namespace

std::unique_ptr<EnemyBaseMove> EnemyBaseMove::baseMove(const MoveStruct& move, ZVBaseEnemy& enemy) {
    switch (move.type) {
    case kMoveWaveAcross: return std::make_unique<Enemy_MoveTo_SinToLeft>(move, enemy);
    case kMoveSwayLeft: return std::make_unique<Enemy_MoveTo_SinToDown2>(move, enemy);
    case kMoveSwayAttack: return std::make_unique<Enemy_MoveTo_SinToDownAndAtk>(move, enemy);
    case kMoveLine: return std::make_unique<Enemy_MoveTo_Pos>(move, enemy);
    case kMoveThrough: return std::make_unique<Enemy_MoveTo_Pos_Atk>(move, enemy);
    case kMoveLineAttack: return std::make_unique<Enemy_MoveTo_Pos_Atk2>(move, enemy);
    case kMoveHover: return std::make_unique<Enemy_MoveTo_Pos_Atk_Forever>(move, enemy);
    case kMoveStrike: return std::make_unique<Enemy_MoveTo_Pos_Atk_Wait>(move, enemy);
    case kMoveDive: return std::make_unique<Enemy_Move_Pos_DiffSpeed>(move, enemy);
    // Takes `kMoveSwayRight` and any type not listed above.
    default: return std::make_unique<Enemy_MoveTo_SinToDown>(move, enemy);
    }
}

void EnemyBaseMove::flyBy(Vec2 offset) {
    const Vec2 previous = enemy.position();
    enemy.setPosition(previous + offset);
    // Needs the enemy already moved: the heading is read from the old place to the new one.
    MoveRotation(previous);
}

void EnemyBaseMove::MoveRotation(Vec2 previous) {
    if (!enemy.noRotation)
        SetRotationByPoint(enemy.position(), previous, enemy);
}

} // namespace cirrus
