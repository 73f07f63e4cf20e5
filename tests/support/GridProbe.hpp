/*
 * Answers the cell occupant queries from plain stored values, all fixed at construction except the
 * hit points, which a test can change later.
 */
#pragma once

#include "brast/lvld/CellOccupant.hpp"

#include <string>
#include <utility>

// A stand-in for a map object in cell tests.
class GridProbe : public brast::lvld::CellOccupant {
  public:
    explicit GridProbe(Kind kind, std::string name = "probe", double hp = 0.0, bool fake = false)
        : kind_(kind), name_(std::move(name)), hp_(hp), fake_(fake) {}
    Kind occupantKind() const override { return kind_; }
    bool isFakeOccupant() const override { return fake_; }
    double wallHitPoints() const override { return hp_; }
    std::string occupantName() const override { return name_; }
    // No clamping: zero or a negative value comes back unchanged from the next wallHitPoints().
    void setHitPoints(double hp) { hp_ = hp; }

  private:
    Kind kind_;
    std::string name_;
    double hp_;
    bool fake_;
};
