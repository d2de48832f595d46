// One leg of the grid's route search: depth first with backtracking from a
// cell toward a target for a centred object of w x h cells, bounded by 2500
// iterations. It is not a shortest-path search: the fields rely on the
// routes it finds as they are.
//
// A node is a cell with a "tried" flag per direction. Each iteration tries
// the directions of the current order that are not yet flagged on the
// current node, flagging each one it takes up, also one that the visited
// cells or the placement then reject; a cell already left in a direction is
// never left in that direction again. The back direction of the last move
// is flagged on the current node, and the node moved to starts with that
// same direction flagged. A move is made only within a budget of twice the
// distance since the last backtrack (the move counted); otherwise, or when
// no direction is left, the search backs up to the node below it.
#pragma once

#include <array>
#include <vector>

#include "game/core/play/grid.h"

class CGridPathLeg {
 public:
  static constexpr int kMaxIterations = 2500;

  CGridPathLeg(const CGrid& grid, const CGrid::CCell& from, const CGrid::CCell& to, int width,
               int height);

  // Appends the directions of the route (or of the partial route when the
  // iterations run out; a single 0 when the search has nowhere left to go)
  // and gives whether the target was reached.
  bool Run(CGrid::CDirectionList& out);

  int GetIterations() const { return m_iterations; }

 private:
  struct CNode {
    CGrid::CCell cell;
    std::array<bool, 5> tried{};  // by direction; 0 unused
  };

  // Within half the object's size of the target on both axes.
  bool Arrived(const CGrid::CCell& cell) const;
  // Toward the target first, on the longer axis first (x on a tie).
  void OrderDirections(const CGrid::CCell& cell);
  // The visited entry of a cell, or null.
  const CNode* FindVisited(const CGrid::CCell& cell) const;
  void MarkVisited(const CNode& node);
  // The first direction still open at `node` that leads to a free
  // placement, flagging every one it takes up; 0 when none is left.
  int ChooseDirection(CNode& node) const;
  // The directions between consecutive nodes of the stack; a single 0 for
  // an empty stack.
  void AppendDirections(CGrid::CDirectionList& out) const;

  const CGrid& m_grid;
  CGrid::CCell m_to;
  int m_width;
  int m_height;
  int m_budget;
  int m_iterations = 0;
  std::array<int, 4> m_order{};
  std::vector<CNode> m_stack;
  std::vector<CNode> m_visited;
  CNode m_current;
};
