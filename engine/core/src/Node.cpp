/*
 * Implements a tree of nodes that carry components for a World. A node stores local position,
 * rotation and scale; the world values are worked out on each call by walking up the parents, so
 * there is no cached transform to refresh. A linked node sits in one owner list, its parent's
 * children or its scene's roots, and it deletes its own children and components. Changes that can
 * alter whether a component should be live end in World::SyncTree or World::SyncComponent, which
 * make the callbacks.
 */
#include "engine/core/Node.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/World.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

Node::Node(World& world, Scene* scene, std::string name)
    : _world(&world), _scene(scene), _name(std::move(name)), _slot(HandleTable::Acquire(this))
{
}

// Makes no component callbacks and does not leave the owner's list, so World::DestroyNodeNow does
// both before the delete.
Node::~Node()
{
    // Released first so that nothing resolves a handle to a node half torn down.
    HandleTable::Release(_slot);
    for (Node* child : _children) {
        child->_parent = nullptr;
        delete child;
    }
    for (Component* component : _components) {
        delete component;
    }
}

void Node::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        throw std::invalid_argument("layer " + std::to_string(layer) + " of node " + _name + " is outside 0-31");
    }
    _layer = layer;
}

bool Node::ActiveInHierarchy() const
{
    for (const Node* node = this; node != nullptr; node = node->_parent) {
        if (!node->_active) {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active)
{
    if (_active == active) {
        return;
    }
    _active = active;
    _world->SyncTree(*this);
}

Node* Node::Child(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

// Takes the first child with a matching name at each step and never backtracks: with two children
// "a" of which only the second holds "b", "a/b" gives nullptr. Empty steps are skipped, so "/a//b"
// equals "a/b", and an empty path gives the node itself.
Node* Node::Find(std::string_view path) const
{
    const Node* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) {
            continue;
        }
        const Node* next = nullptr;
        for (const Node* child : current->_children) {
            if (child->_name == step) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

int Node::SiblingIndex() const
{
    const std::vector<Node*>& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

// Finds the list through _parent and _scene, so callers change those afterwards. It leaves _scene
// as it was.
void Node::DetachFromOwner()
{
    std::vector<Node*>& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Node::SetSceneRecursive(Scene* scene)
{
    _scene = scene;
    for (Node* child : _children) {
        child->SetSceneRecursive(scene);
    }
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    if (parent == _parent) {
        return;
    }
    // Walks from the new parent up to its root; meeting this node would mean a cycle, and the
    // loops that climb _parent would not end.
    for (const Node* up = parent; up != nullptr; up = up->_parent) {
        if (up == this) {
            throw std::invalid_argument("node " + _name + " cannot become a child of itself or of its descendant");
        }
    }
    if (parent != nullptr && parent->_world != _world) {
        throw std::invalid_argument("node " + _name + " cannot move to another world");
    }
    // Read before the move, because these getters go through the old _parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    DetachFromOwner();
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
        if (parent->_scene != _scene) {
            SetSceneRecursive(parent->_scene);
        }
    } else {
        _scene->_roots.push_back(this);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Dividing undoes the product in LossyScale: world scale 6 under a parent scale of 2 gives
        // local 3. An axis with parent scale 0 cannot be divided, so it takes the world value.
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            _localScale[axis] = parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
        }
    }
    // The new ancestors may differ in active state from the old ones, so components may need
    // enabling or disabling.
    _world->SyncTree(*this);
}

// Builds translation * rotation * scale: multiplying the rotation's columns applies the scale
// before the rotation, and the last column carries the position.
glm::mat4 Node::LocalMatrix() const
{
    glm::mat4 matrix = glm::mat4_cast(_localRotation);
    matrix[0] *= _localScale.x;
    matrix[1] *= _localScale.y;
    matrix[2] *= _localScale.z;
    matrix[3] = glm::vec4(_localPosition, 1.0f);
    return matrix;
}

glm::mat4 Node::LocalToWorld() const
{
    return _parent != nullptr ? _parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::Position() const
{
    if (_parent == nullptr) {
        return _localPosition;
    }
    return glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f));
}

void Node::SetPosition(const glm::vec3& position)
{
    if (_parent == nullptr) {
        _localPosition = position;
        return;
    }
    _localPosition = glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(position, 1.0f));
}

glm::quat Node::Rotation() const
{
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Node::SetRotation(const glm::quat& rotation)
{
    _localRotation = _parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation;
}

glm::vec3 Node::LocalEulerAngles() const
{
    return glm::degrees(glm::eulerAngles(_localRotation));
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees)
{
    _localRotation = glm::quat(glm::radians(degrees));
}

// Multiplies the scales axis by axis and ignores rotations in between, so under a rotated,
// unevenly scaled parent it is an approximation.
glm::vec3 Node::LossyScale() const
{
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

Component* Node::AttachComponent(std::unique_ptr<Component> component)
{
    if (component == nullptr) {
        throw std::invalid_argument("node " + _name + " was given no component");
    }
    Component* raw = component.release();
    raw->_node = this;
    _components.push_back(raw);
    // A node already marked for destruction passes the mark on, so SyncComponent does not wake the
    // component.
    if (_destroyed) {
        raw->_destroyed = true;
    }
    _world->SyncComponent(*raw);
    return raw;
}

} // namespace engine
