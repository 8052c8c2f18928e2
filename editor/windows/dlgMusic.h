#pragma once

#include "editor/windows/Prompts.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QListWidget;
class QTimer;
class clsAlbum;
class clsMusic;

// "Music List": the album's music in playing order, changed at once in the album (there is
// no Cancel), with listening to the selected item.
class dlgMusic : public QDialog {
    Q_OBJECT
public:
    // The music files to add and the message of a piece that cannot play go through the prompts.
    dlgMusic(QWidget* owner, Prompts prompts);
    ~dlgMusic() override;

    void RefreshList(clsAlbum& album);
    int mActiveMusicIndex() const { return m_active; }
    void setmActiveMusicIndex(int value);
    clsMusic* mMusic() const { return m_music.get(); }

    QListWidget* Lst() const { return m_list; }
    // cmd(0) Exit, cmd(1) Move Up, cmd(2) Move Down, cmd(3) Add, cmd(4) Delete, cmd(5) Run,
    // cmd(6) Stop.
    QAbstractButton* cmd(int index) const;

    void Add();
    void Delete();
    void MoveUp();
    void MoveDown();
    void Run();
    void Stop();

protected:
    void done(int result) override;

private:
    void timerTick();
    void setButtons();

    Prompts m_prompts;
    clsAlbum* m_album = nullptr;
    int m_active = 0;
    std::shared_ptr<clsMusic> m_music;
    QListWidget* m_list = nullptr;
    std::array<QAbstractButton*, 7> m_cmd{};
    QTimer* m_timer = nullptr;
    bool m_inTick = false;
};
