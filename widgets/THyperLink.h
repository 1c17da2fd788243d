#pragma once
// A label that looks and acts like a web link: blue, bold and underlined,
// italic under the mouse, a pointing hand. A click opens URL with the
// desktop's handler; without URL it raises clicked() (or reports the missing
// address when nobody listens).
#include <QLabel>
#include <QString>

#include <functional>

namespace tesselino {

class THyperLink : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ url WRITE setUrl)

public:
    // Opens an address; returns false when no handler could open it.
    using Opener = std::function<bool(const QString& address)>;
    // Shows an error message box with a caption.
    using ErrorReporter = std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

    explicit THyperLink(QWidget* parent = nullptr);

    const QString& url() const { return url_; }
    void setUrl(const QString& address) { url_ = address; }

    // Replace how addresses are opened and errors are shown (for tests and
    // for programs with their own dialog seam).
    void setOpener(Opener opener) { opener_ = std::move(opener); }
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    // What a click does.
    void click();

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString url_;
    Opener opener_;
    ErrorReporter reporter_;
    bool pressed_ = false;
};

}  // namespace tesselino
