/*
 * Searches a way across the grid one cell at a time, stepping back when it is stuck or over its
 * move budget. Run drives it: m_current is the node being explored, m_stack holds the nodes behind
 * it in route order, and m_visited keeps the directions used up at a cell even after its node has
 * left the stack. MarkVisited fills that memory, ChooseDirection consults it, and AppendDirections
 * turns the stack into moves at the end. Run resets none of this state, so one object serves one
 * search.
 */
#include "game/core/play/grid_path.h"

#include <climits>
#include <cstdlib>

namespace {

using CCell = CGrid::CCell;

// The direction toward `to` on one axis; the decreasing one on a tie.
int Toward(int from, int to, int decreasing, int increasing) {
  return from < to ? increasing : decreasing;
}

long long Distance(int from, int to) { return std::llabs(static_cast<long long>(to) - from); }

// Twice the distance, in 64 bits and bounded to the int range: cells far
// outside the grid must not overflow it.
int MoveBudget(const CCell& from, const CCell& to) {
  // From (2, 3) to (7, 5) this gives 2 * (5 + 2) = 14. Run counts a move before it compares, so at
  // most 13 are made in a row.
  const long long budget = 2 * (Distance(from.x, to.x) + Distance(from.y, to.y));
  return budget > INT_MAX ? INT_MAX : static_cast<int>(budget);
}

}  // namespace

CGridPathLeg::CGridPathLeg(const CGrid& grid, const CCell& from, const CCell& to, int width,
                           int height)
    : m_grid(grid), m_to(to), m_width(width), m_height(height), m_budget(MoveBudget(from, to)) {
  m_current.cell = from;
}

bool CGridPathLeg::Arrived(const CCell& cell) const {
  return Distance(cell.x, m_to.x) <= m_width / 2 && Distance(cell.y, m_to.y) <= m_height / 2;
}

void CGridPathLeg::OrderDirections(const CCell& cell) {
  const int towardX = Toward(cell.x, m_to.x, CGrid::DirLeft, CGrid::DirRight);
  const int towardY = Toward(cell.y, m_to.y, CGrid::DirUp, CGrid::DirDown);
  const int awayX = CGrid::OppositeDirection(towardX);
  const int awayY = CGrid::OppositeDirection(towardY);
  if (Distance(cell.y, m_to.y) > Distance(cell.x, m_to.x)) {
    // From (0, 0) to (3, 5) the order is down, right, left, up: turning straight back on the
    // longer axis comes last.
    m_order = {towardY, towardX, awayX, awayY};
  } else {
    m_order = {towardX, towardY, awayY, awayX};
  }
}

const CGridPathLeg::CNode* CGridPathLeg::FindVisited(const CCell& cell) const {
  for (const CNode& node : m_visited) {
    if (node.cell == cell) return &node;
  }
  return nullptr;
}

void CGridPathLeg::MarkVisited(const CNode& node) {
  for (CNode& entry : m_visited) {
    if (entry.cell != node.cell) continue;
    for (size_t d = 0; d < entry.tried.size(); ++d) entry.tried[d] = entry.tried[d] || node.tried[d];
    return;
  }
  m_visited.push_back(node);
}

int CGridPathLeg::ChooseDirection(CNode& node) const {
  const CNode* visited = FindVisited(node.cell);
  for (const int d : m_order) {
    if (node.tried[d]) continue;
    node.tried[d] = true;
    if (visited && visited->tried[d]) continue;
    const CCell next = CGrid::Step(node.cell, d);
    // The searched cell is the object's centre: at width and height 3, a centre of (5, 5) is
    // tested from (4, 4).
    const CCell origin(next.x - m_width / 2, next.y - m_height / 2);
    if (!m_grid.CanPlace(origin, m_width, m_height, CGrid::kBlocked)) continue;
    return d;
  }
  return CGrid::DirNone;
}

bool CGridPathLeg::Run(CGrid::CDirectionList& out) {
  int last = CGrid::DirNone;
  int moves = 0;
  while (true) {
    if (Arrived(m_current.cell)) break;
    // Between refreshes the old order stays in use. Iteration 0 passes this test, so m_order is
    // filled before ChooseDirection first reads it.
    if (m_iterations % 5 == 0 || m_current.cell.x == m_to.x || m_current.cell.y == m_to.y) {
      OrderDirections(m_current.cell);
    }
    ++moves;
    ++m_iterations;
    CNode next;
    if (last != CGrid::DirNone) {
      const int back = CGrid::OppositeDirection(last);
      m_current.tried[back] = true;
      next.tried[back] = true;
    }
    const int d = ChooseDirection(m_current);
    if (moves < m_budget && d != CGrid::DirNone) {
      // Pushed after the choice, with d already flagged, so that a return to this node goes on
      // with the next direction instead of repeating the move.
      m_stack.push_back(m_current);
      MarkVisited(m_current);
      next.cell = CGrid::Step(m_current.cell, d);
      m_current = next;
      last = d;
    } else {
      last = CGrid::DirNone;
      if (m_stack.empty()) {
        out.push_back(CGrid::DirNone);
        return false;
      }
      m_current = m_stack.back();
      m_stack.pop_back();
      moves = 0;
    }
    if (m_iterations >= kMaxIterations) break;
  }
  const bool arrived = Arrived(m_current.cell);
  // The stack holds only cells already left, so the reached cell is added to give the last move
  // its direction. A search that starts at its target thus has one node and appends nothing. When
  // the iterations run out, the route ends one move before m_current.
  if (arrived) m_stack.push_back(m_current);
  AppendDirections(out);
  return arrived;
}

void CGridPathLeg::AppendDirections(CGrid::CDirectionList& out) const {
  if (m_stack.empty()) {
    out.push_back(CGrid::DirNone);
    return;
  }
  for (size_t i = 1; i < m_stack.size(); ++i) {
    const CCell& a = m_stack[i - 1].cell;
    const CCell& b = m_stack[i].cell;
    int d = CGrid::DirNone;
    if (b.x > a.x) {
      d = CGrid::DirRight;
    } else if (b.x < a.x) {
      d = CGrid::DirLeft;
    } else if (b.y > a.y) {
      d = CGrid::DirDown;
    } else if (b.y < a.y) {
      d = CGrid::DirUp;
    }
    out.push_back(d);
  }
}
