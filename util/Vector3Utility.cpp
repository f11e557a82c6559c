// Direction vectors for Vector3Direction.
#include "util/Vector3Utility.h"

namespace Game {

using platform::Vector3;

// Maps a direction to a vector, either a fixed world unit vector or one of the axes passed in,
// negated for the opposite side. Neither switch has a default, so a value matching no case falls
// through to the zero vector at the end.
Vector3 Vector3Utility::GetDirection(Vector3Direction direction) {
    switch (direction) {
    case Vector3Direction::Up:
        return {0, 1, 0};
    case Vector3Direction::Down:
        return {0, -1, 0};
    case Vector3Direction::Right:
        return {1, 0, 0};
    case Vector3Direction::Left:
        return {-1, 0, 0};
    case Vector3Direction::Foward:
        return {0, 0, 1};
    case Vector3Direction::Back:
    case Vector3Direction::Special:
        return {0, 0, -1};
    }
    return {};
}

Vector3 Vector3Utility::GetTransformDirection(const TransformAxes& axes, Vector3Direction direction) {
    switch (direction) {
    case Vector3Direction::Up:
        return axes.up;
    case Vector3Direction::Down:
        // The axes are used as given, without normalising, so their length carries over into the
        // result.
        return -axes.up;
    case Vector3Direction::Right:
        return axes.right;
    case Vector3Direction::Left:
        return -axes.right;
    case Vector3Direction::Foward:
        return axes.forward;
    case Vector3Direction::Back:
        return -axes.forward;
    case Vector3Direction::Special:
        break;
    }
    return {};
}

} // namespace Game
