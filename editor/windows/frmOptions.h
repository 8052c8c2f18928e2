#pragma once

#include <QDialog>
#include <array>

class QCheckBox;

// "Options": the six auto-save switches of the main window. OK writes all six, Cancel none.
class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* owner);

    // chk(0) .. chk(5) as the language file names them.
    QCheckBox* chk(int index) const { return m_boxes[std::size_t(index)]; }

    void accept() override;

private:
    std::array<QCheckBox*, 6> m_boxes{};
};
