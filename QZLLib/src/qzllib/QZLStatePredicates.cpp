/*
 * Fixed case lists and ranges answer whether an action state number belongs to a group. A number
 * can belong to several groups.
 */
#include "qzllib/QZLStatePredicates.h"

// State 106 is both a dead and a blown state.
bool isDeadState(int state) {
  switch (state) {
    case 17:
    case 18:
    case 19:
    case 102:
    case 103:
    case 104:
    case 106:
      return true;
    default:
      return false;
  }
}

bool isBlownState(int state) {
  switch (state) {
    case 6:
    case 7:
    case 8:
    case 30:
    case 31:
    case 32:
    case 106:
    case 111:
      return true;
    default:
      return false;
  }
}

bool isSecondaryAttackState(int state) {
  switch (state) {
    case 21:
    case 24:
    case 25:
    case 26:
    case 98:
    case 99:
      return true;
    default:
      return state >= 123 && state <= 127;
  }
}

bool isAttackState(int state) {
  switch (state) {
    case 20:
    case 22:
    case 23:
    case 56:
    case 57:
    case 58:
      return true;
    default:
      // A number that only the secondary test accepts, such as 124, counts here through this call.
      return (state >= 118 && state <= 122) || isSecondaryAttackState(state);
  }
}
