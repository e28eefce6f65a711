#include "gameplay/bot/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kFailStep = 1.0e6f;  // one slice survived outweighs any cost

}  // namespace

PathPlanner::PathPlanner(PlannerSettings s) : settings(s) {
    slices = std::max(2, static_cast<int>(std::ceil(settings.horizonSeconds / settings.sliceSeconds)));
    cells = std::max(1, static_cast<int>(std::ceil((settings.xMax - settings.xMin) / settings.cellWidth)));
    reach = static_cast<int>(std::floor(settings.maxLateralSpeed * settings.sliceSeconds / settings.cellWidth));
    const size_t n = static_cast<size_t>(slices) * static_cast<size_t>(cells);
    blocked.assign(n, 0);
    jumpCell.assign(n, 0);
    cost.assign(n, 0.0f);
    value.assign(n, 0.0f);
    next.assign(n, -1);
    stopPrefix.assign(static_cast<size_t>(slices) * static_cast<size_t>(cells + 1), 0);
    sliceZ.assign(static_cast<size_t>(slices) + 1, 0.0f);
    sliceTime.assign(static_cast<size_t>(slices) + 1, 0.0);
    airborne.assign(static_cast<size_t>(slices), 0);
    for (auto* v : {&prevStop, &nextStop, &stepCell}) v->assign(static_cast<size_t>(cells), 0);
    for (auto* v : {&stepValue, &distance}) v->assign(static_cast<size_t>(cells), 0.0f);
    for (int d = -reach; d <= reach; ++d) movementCosts.push_back(settings.movementWeight * static_cast<float>(std::abs(d)));
}

int PathPlanner::CellOf(float x) const {
    const int c = static_cast<int>(std::floor((x - settings.xMin) / settings.cellWidth));
    return std::clamp(c, 0, cells - 1);
}

bool PathPlanner::BlockedAt(int slice, float x) const {
    if (slice < 0 || slice >= slices) return false;
    return blocked[At(slice, CellOf(x))] != 0;
}

bool PathPlanner::Stops(int s, int c) const {
    const int* row = &stopPrefix[static_cast<size_t>(s) * static_cast<size_t>(cells + 1)];
    return row[c + 1] != row[c];
}

PlanResult PathPlanner::Plan(const BallState& ball, std::span<const TrackObstacle> obstacles) {
    PredictSlices(ball);
    Rasterize(ball, obstacles);
    AddClearanceCosts();
    BuildStops();
    SolveBackwards();
    return ReadPath(ball);
}

void PathPlanner::PredictSlices(const BallState& ball) {
    // A running burst fades as (1 - u)^2 over its time; find where it is now.
    const float burstShare = std::clamp(ball.burstSpeed / settings.maxBurstSpeed, 0.0f, 1.0f);
    double burstElapsed = burstShare > 0.0f ? (1.0 - std::sqrt(burstShare)) * settings.burstSeconds : settings.burstSeconds;
    float z = ball.z;
    double t = ball.gameTime;
    const double dt = settings.sliceSeconds;
    for (int s = 0; s < slices; ++s) {
        sliceZ[s] = z;
        sliceTime[s] = t;
        const double u = std::min(1.0, (burstElapsed + dt * 0.5) / settings.burstSeconds);
        const float burst = static_cast<float>(settings.maxBurstSpeed * (1.0 - u) * (1.0 - u));
        z += (ball.forwardSpeed + burst) * static_cast<float>(dt);
        t += dt;
        burstElapsed += dt;
        // Safe in the air only if the whole slice is passed before landing.
        airborne[s] = (t - ball.gameTime) < ball.airborneSeconds ? 1 : 0;
    }
    sliceZ[slices] = z;
    sliceTime[slices] = t;
    // A jump taken ahead keeps contacts off for 0.028 v seconds; counted
    // short, so that the landing never comes later than planned.
    const float flight = settings.jumpSecondsPerSpeed * std::max(ball.forwardSpeed, 0.0f);
    jumpSlices = std::max(0, static_cast<int>(std::floor(flight / settings.sliceSeconds)) - 1);
    jumpReach = static_cast<int>(std::floor(settings.maxLateralSpeed * flight / settings.cellWidth));
}

void PathPlanner::Rasterize(const BallState& ball, std::span<const TrackObstacle> obstacles) {
    std::fill(blocked.begin(), blocked.end(), 0);
    std::fill(jumpCell.begin(), jumpCell.end(), 0);
    std::fill(cost.begin(), cost.end(), 0.0f);
    const float grow = settings.ballRadius + settings.margin;
    // Obstacles are sorted by their near edge; the longest piece on a
    // track is a shape wall's 30 units.
    const float zStart = ball.z - grow - 32.0f;
    const float zEnd = sliceZ[slices] + grow;
    auto first = std::lower_bound(obstacles.begin(), obstacles.end(), zStart,
                                  [](const TrackObstacle& o, float z) { return o.zMin < z; });
    for (auto it = first; it != obstacles.end() && it->zMin <= zEnd; ++it) {
        if (it->zMax + grow < ball.z) continue;
        MarkObstacle(*it);
    }
}

void PathPlanner::MarkObstacle(const TrackObstacle& o) {
    // The ball's centre must stay the radius (and the margin) away from a
    // hazard, which stands as tall as the ball: in a slice that passes level
    // with it that is the full reach sideways, in one that passes just before
    // or after it, less. A burst pad is a risk wherever it might be touched.
    // A jump pad is a thin plate on the floor that the round ball meets only
    // near its lowest point, so a take-off is sure only with the ball's
    // centre over the pad; a coin is taken within a little less than reach.
    float grow = settings.ballRadius + settings.margin;
    if (o.kind == ObstacleKind::JUMP_PAD) grow = -settings.margin;
    if (o.kind == ObstacleKind::COIN) grow = settings.ballRadius - settings.margin;
    const bool timed = static_cast<bool>(o.presentAt);
    if (!timed && !o.PresentNow()) return;
    const auto zBegin = sliceZ.begin(), zLast = sliceZ.begin() + slices;
    const int s0 = std::max(0, static_cast<int>(std::upper_bound(zBegin, zLast, o.zMin - grow) - zBegin) - 1);
    const int s1 = static_cast<int>(std::lower_bound(zBegin, zLast, o.zMax + grow) - zBegin) - 1;
    for (int s = s0; s <= s1 && s < slices; ++s) {
        // How far the slice passes before or after the piece.
        const float apart = std::max({0.0f, o.zMin - sliceZ[s + 1], sliceZ[s] - o.zMax});
        if (grow > 0.0f ? apart >= grow : (sliceZ[s + 1] <= o.zMin - grow || sliceZ[s] >= o.zMax + grow)) continue;
        if (timed) {
            const double t0 = sliceTime[s] - settings.laserTimeMargin;
            const double t1 = sliceTime[s + 1] + settings.laserTimeMargin;
            if (!o.presentAt(t0) && !o.presentAt((t0 + t1) * 0.5) && !o.presentAt(t1)) continue;
        }
        const float side = grow > 0.0f ? std::sqrt(grow * grow - apart * apart) : grow;
        // Cells whose centre lies within reach.
        const int c0 = std::max(0, static_cast<int>(std::ceil((o.xMin - side - settings.xMin) / settings.cellWidth - 0.5f)));
        const int c1 = std::min(cells - 1, static_cast<int>(std::floor((o.xMax + side - settings.xMin) / settings.cellWidth - 0.5f)));
        if (c1 < c0) continue;
        const size_t from = At(s, c0), to = At(s, c1) + 1;
        switch (o.kind) {
            case ObstacleKind::FATAL:
                if (!o.clearedByJump) std::fill(blocked.begin() + from, blocked.begin() + to, 1);
                else
                    for (size_t i = from; i < to; ++i) blocked[i] = blocked[i] == 1 ? 1 : 2;
                break;
            case ObstacleKind::JUMP_PAD: std::fill(jumpCell.begin() + from, jumpCell.begin() + to, 1); break;
            case ObstacleKind::SPEED_PAD:
                for (size_t i = from; i < to; ++i) cost[i] += settings.speedPadCost;
                break;
            case ObstacleKind::COIN:
                for (size_t i = from; i < to; ++i) cost[i] -= settings.coinReward;
                break;
        }
    }
}

void PathPlanner::AddClearanceCosts() {
    const int clearCells = static_cast<int>(std::ceil(settings.desiredClearance / settings.cellWidth));
    const int far = cells + clearCells;
    float* nearest = distance.data();
    for (int s = 0; s < slices; ++s) {
        if (airborne[s]) continue;
        // Distance, in cells, to the nearest blocked cell of the slice: one
        // pass from each side.
        const uint8_t* b = &blocked[At(s, 0)];
        float* c = &cost[At(s, 0)];
        int last = -far;
        for (int x = 0; x < cells; ++x) {
            if (b[x]) last = x;
            nearest[x] = static_cast<float>(x - last);
        }
        last = cells + far;
        for (int x = cells - 1; x >= 0; --x) {
            if (b[x]) last = x;
            const float d = std::min(nearest[x], static_cast<float>(last - x));
            const float shortBy = std::max(0.0f, static_cast<float>(clearCells) - d) * settings.cellWidth;
            c[x] += settings.clearanceWeight * shortBy * shortBy;
        }
    }
}

void PathPlanner::BuildStops() {
    for (int s = 0; s < slices; ++s) {
        int* row = &stopPrefix[static_cast<size_t>(s) * static_cast<size_t>(cells + 1)];
        row[0] = 0;
        const bool inAir = airborne[s] != 0;
        for (int c = 0; c < cells; ++c) {
            const size_t i = At(s, c);
            // A pad's wall does not stop a ball that takes off from the pad.
            const bool stops = !inAir && (blocked[i] == 1 || (blocked[i] == 2 && !jumpCell[i]));
            row[c + 1] = row[c] + (stops ? 1 : 0);
        }
    }
}

void PathPlanner::SolveBackwards() {
    for (int c = 0; c < cells; ++c) {
        const size_t i = At(slices - 1, c);
        value[i] = Stops(slices - 1, c) ? kFailStep : cost[i];
        next[i] = -1;
    }
    for (int s = slices - 2; s >= 0; --s) {
        SolveSteps(s);
        for (int c = 0; c < cells; ++c) SolveCell(s, c);
    }
}

void PathPlanner::SolveSteps(int s) {
    // For every cell c, the best cell to be in at slice s + 1: within reach,
    // with the cells passed over on the way free there, by that cell's value
    // plus the cost of the finger's move.
    const int* row = &stopPrefix[static_cast<size_t>(s + 1) * static_cast<size_t>(cells + 1)];
    const float* v = &value[At(s + 1, 0)];
    const int n = cells;
    int* prev = prevStop.data();
    int* nxt = nextStop.data();
    int last = -1;
    for (int c = 0; c < n; ++c) {
        prev[c] = last;
        if (row[c + 1] != row[c]) last = c;
    }
    last = n;
    for (int c = n - 1; c >= 0; --c) {
        nxt[c] = last;
        if (row[c + 1] != row[c]) last = c;
    }
    // The reach is a few cells; a plain scan of each window beats any
    // cleverer structure here.
    const float* cellCost = movementCosts.data() + reach;
    for (int c = 0; c < n; ++c) {
        const int a = std::max(c - reach, prev[c] + 1);
        const int b = std::min(c + reach, nxt[c] - 1);
        int best = c;
        float bestValue = v[c];
        for (int x = a; x <= b; ++x) {
            const float candidate = v[x] + cellCost[x - c];
            if (candidate < bestValue) {
                bestValue = candidate;
                best = x;
            }
        }
        stepValue[c] = bestValue;
        stepCell[c] = best;
    }
}

void PathPlanner::SolveCell(int s, int c) {
    const size_t i = At(s, c);
    const bool inAir = airborne[s] != 0;
    const bool takesOff = !inAir && jumpCell[i] && blocked[i] != 1 && jumpSlices > 1;
    if (!takesOff && Stops(s, c)) {
        value[i] = kFailStep * static_cast<float>(slices - s);
        next[i] = -1;
        return;
    }
    if (takesOff) {
        // Taken off here: nothing touches the ball until it lands.
        const int land = std::min(s + jumpSlices, slices - 1);
        float best = std::numeric_limits<float>::max();
        int hop = -1;
        for (int to = std::max(0, c - jumpReach); to <= std::min(cells - 1, c + jumpReach); ++to) {
            const float v = value[At(land, to)];
            if (v < best) {
                best = v;
                hop = static_cast<int>(At(land, to));
            }
        }
        value[i] = cost[i] + best;
        next[i] = hop;
        return;
    }
    value[i] = cost[i] + stepValue[c];
    next[i] = static_cast<int>(At(s + 1, stepCell[c]));
}

float PathPlanner::BestFirstStep(int c, int& hop) const {
    // From where the ball is now (hazard margin or not) to the best cell it
    // can reach in the next slice without sweeping over a hazard.
    float best = std::numeric_limits<float>::max();
    hop = -1;
    for (int d = -reach; d <= reach; ++d) {
        const int to = c + d;
        if (to < 0 || to >= cells) continue;
        bool clear = true;
        for (int x = std::min(c, to) + (d > 0 ? 1 : 0); x <= std::max(c, to) - (d < 0 ? 1 : 0) && clear; ++x)
            clear = !(d != 0 && Stops(1, x));
        if (!clear) continue;
        const float v = value[At(1, to)] + settings.movementWeight * static_cast<float>(std::abs(d));
        if (v < best) {
            best = v;
            hop = static_cast<int>(At(1, to));
        }
    }
    return best;
}

PlanResult PathPlanner::ReadPath(const BallState& ball) const {
    PlanResult result;
    result.targetX = ball.x;
    int hop = -1;
    const float best = BestFirstStep(CellOf(ball.x), hop);
    if (hop < 0) return result;
    result.safe = best < kFailStep * 0.5f;
    // Steer for the cell two slices on, reached in the time until then.
    size_t at = static_cast<size_t>(hop);
    if (next[at] >= 0 && next[at] / cells == 2) at = static_cast<size_t>(next[at]);
    const int slice = static_cast<int>(at) / cells;
    result.targetX = XOf(static_cast<int>(at) % cells);
    result.targetTime = sliceTime[slice];
    const double seconds = std::max(1e-3, sliceTime[slice] - ball.gameTime);
    result.lateralSpeed = std::clamp(static_cast<float>((result.targetX - ball.x) / seconds),
                                     -settings.maxLateralSpeed, settings.maxLateralSpeed);
    return result;
}
