#pragma once

#include "core/MessageBoxes.h"

class QWidget;

class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    bool question(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* m_parent;
};
