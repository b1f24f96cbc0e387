// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TurnHistory.h"

#include "app/FrameSession.h"

using namespace rotation;

namespace {

// The turn from one frame to the other about a line fixed in the base frame: with T the
// direction-cosine matrices (T = Mᵀ), the turn is T_after · T_beforeᵀ.
LineAngle turnBetween(const Matrix4 &before, const Matrix4 &after)
{
    double t[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            long double s = 0;
            for (int k = 0; k < 3; ++k)
                s += static_cast<long double>(after[k][i]) * before[k][j];
            t[i][j] = ClampUnit(double(s));
        }
    return LineAndAngle(t);
}

HistoryEntry::Kind kindOf(const Turn &turn)
{
    switch (turn.kind) {
    case Turn::Kind::Step:
        return HistoryEntry::Kind::Steps;
    case Turn::Kind::Trackball:
        return turn.gesture ? HistoryEntry::Kind::Drag : HistoryEntry::Kind::KeyTurn;
    case Turn::Kind::Matrix:
        return HistoryEntry::Kind::Matrix;
    case Turn::Kind::Line:
        return HistoryEntry::Kind::Line;
    case Turn::Kind::Euler:
        return HistoryEntry::Kind::Euler;
    default:
        return HistoryEntry::Kind::Reset;
    }
}

// Serial numbers and revisions come from one counter: no two histories (the one kept during an
// exercise set and the set's own) ever give the same number.
std::uint64_t nextNumber()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

TurnHistory::TurnHistory(const Matrix4 &start) : start_(start), revision_(nextNumber()), shape_(revision_) {}

void TurnHistory::restart(const Matrix4 &start)
{
    entries_.clear();
    start_ = start;
    position_ = 0;
    open_ = false;
    revision_ = shape_ = nextNumber();
}

void TurnHistory::record(const Turn &turn, const Matrix4 &before, const Matrix4 &after)
{
    Run run;
    run.kind = kindOf(turn);
    run.axis = turn.axis;
    run.base = turn.base;
    run.minus = turn.angle < 0;
    run.gesture = turn.gesture;
    run.from = turn.from;
    run.to = turn.to;
    const auto sameRun = [&] {
        if (!open_ || position_ != entries_.size() || entries_.empty() || run.kind != run_.kind)
            return false;
        switch (run.kind) {
        case HistoryEntry::Kind::Steps: // one button: its axis, frame and sense
            return run.axis == run_.axis && run.base == run_.base && run.minus == run_.minus;
        case HistoryEntry::Kind::Drag:
            return run.gesture == run_.gesture;
        case HistoryEntry::Kind::KeyTurn: // one key: the same step on the ball
            return run.from == run_.from && run.to == run_.to;
        default:
            return false;
        }
    };
    if (sameRun()) {
        HistoryEntry &e = entries_.back();
        e.after = after;
        if (e.kind == HistoryEntry::Kind::Steps) {
            e.degrees += double(turn.angle);
        } else {
            const LineAngle la = turnBetween(e.before, after);
            e.line = la.line;
            e.degrees = double(RadToDeg(la.angle));
        }
    } else {
        entries_.resize(position_); // a new turn after an undo: the entries ahead go
        HistoryEntry e;
        e.kind = run.kind;
        e.axis = turn.axis;
        e.base = turn.base;
        e.before = before;
        e.after = after;
        if (e.kind == HistoryEntry::Kind::Steps) {
            e.degrees = double(turn.angle);
        } else if (e.kind == HistoryEntry::Kind::Drag || e.kind == HistoryEntry::Kind::KeyTurn) {
            const LineAngle la = turnBetween(before, after);
            e.line = la.line;
            e.degrees = double(RadToDeg(la.angle));
        }
        entries_.push_back(e);
        if (entries_.size() > kMaxEntries) {
            start_ = entries_.front().after;
            entries_.pop_front();
        }
        position_ = entries_.size();
        open_ = !entries_.back().stated();
        shape_ = nextNumber();
    }
    run_ = run;
    entries_.back().serial = nextNumber();
    revision_ = nextNumber();
}

const Matrix4 &TurnHistory::frameAt(std::size_t position) const
{
    return position == 0 ? (entries_.empty() ? start_ : entries_.front().before) : entries_[position - 1].after;
}

void TurnHistory::moveTo(std::size_t position)
{
    if (position > entries_.size())
        return;
    position_ = position;
    open_ = false;
    revision_ = shape_ = nextNumber();
}

std::size_t TurnHistory::segmentStart() const
{
    std::size_t s = position_;
    while (s > 0 && !entries_[s - 1].stated())
        --s;
    return s;
}

std::size_t TurnHistory::segmentEnd() const
{
    std::size_t e = position_;
    while (e < entries_.size() && !entries_[e].stated())
        ++e;
    return e;
}
