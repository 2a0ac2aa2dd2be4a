#!/usr/bin/env bash
# render_cases.sh TOOL FORMS CASE: one end-to-end case of lumira-render; exits non-zero on failure.
source "$(dirname "${BASH_SOURCE[0]}")/case_lib.sh"
expect_out() { diff -u <(printf '%s\n' "$@") out.txt || fail "unexpected standard output"; }
expect_err_prefix() { grep -q "^$1" err.txt || { cat err.txt >&2; fail "standard error does not start with $1"; }; }

case "$case_name" in
  prints_and_sets)
    run 0 "$forms/demo.dfm" -e "print Form1.Caption; print Form1.Color; set Form1.Caption = 'a;b'#9'c'
      print Form1.Caption   # comment after a command
      set Form1.Color = \$00123456; print Form1.Color; print Form1.BorderStyle; print Form1.Font.Name"
    expect_out "Form1.Caption = 'Demo'" "Form1.Color = clRed" "Form1.Caption = 'a;b'#9'c'" \
      "Form1.Color = 1193046" "Form1.BorderStyle = bsNone" "Form1.Font.Name = 'Tahoma'"
    ;;
  drag_skinned_form)
    # A press on the skin starts the form move; the commands after it feed that loop until the
    # release. The form sits centred on the 1024 x 738 work area first.
    run 0 "$forms/../../../../examples/skin.dfm" -e "print SkinForm.Left; print SkinForm.Top
      move 50 20; down; move 60 30; wait 40; up; print SkinForm.Left; print SkinForm.Top"
    expect_out "SkinForm.Left = 392" "SkinForm.Top = 294" "SkinForm.Left = 402" "SkinForm.Top = 304"
    ;;
  utf8_code_page)
    # Raw UTF-8 and code points beyond code page 1252 read under --utf8, print and save as #codes,
    # and read back the same; the default code page refuses what it cannot hold, naming it.
    run 0 "$forms/intl.dfm" --utf8 -e "print Intl.Caption; print L1.Text1; print L1.Text2; save saved.dfm
      shot intl.png"
    expect_out "Intl.Caption = 'Gr'#246#223'e '#937" "L1.Text1 = #1046#1091#1082' '" "L1.Text2 = #26085#26412"
    [ -s intl.png ] || fail "no shot"
    grep -q "^    Text1 = #1046#1091#1082' '$" saved.dfm || fail "the saved form does not hold the code points"
    run 0 saved.dfm --utf8 -e "print L1.Text1; print L1.Text2"
    expect_out "L1.Text1 = #1046#1091#1082' '" "L1.Text2 = #26085#26412"
    run 1 "$forms/intl.dfm"
    expect_err_prefix "$forms/intl.dfm:2:29: character code #937 has no character in code page 1252"
    ;;
  values_round_trip)
    run 0 "$forms/demo.dfm" -e "set Form1.Caption = 'Saved'; save saved.dfm"
    grep -q "^  OnCreate = FormCreate$" saved.dfm || fail "the unbound handler name was not kept"
    run 0 saved.dfm -e "print Form1.Caption; print Form1.ClientWidth; print Form1.Color"
    expect_out "Form1.Caption = 'Saved'" "Form1.ClientWidth = 120" "Form1.Color = clRed"
    ;;
  bad_command)
    run 2 "$forms/demo.dfm" -e "idle
      frobnicate 3"
    expect_err_prefix "-e:2: unknown command 'frobnicate'"
    run 2 "$forms/demo.dfm" -e "set Form1.BorderStyle = bsRound"
    expect_err_prefix "-e:1: Form1.BorderStyle: 'bsRound' is not a value of TFormBorderStyle"
    run 2 "$forms/demo.dfm" -e "wait -5"
    run 2 "$forms/demo.dfm" -e "print Nobody.Caption"
    expect_err_prefix "-e:1: there is no component named Nobody"
    run 2 "$forms/demo.dfm" -e "key down f13"
    ;;
  unreadable_form)
    run 1 "$forms/bad.dfm" -e "shot never.png"
    expect_err_prefix "$forms/bad.dfm:3:17: Form1.BorderStyle: 'bsRound' is not a value of TFormBorderStyle"
    [ ! -e never.png ] || fail "a shot was written for a form that could not be read"
    run 1 missing.dfm
    ;;
  help)
    run 0 --help
    grep -q "^usage: lumira-render FORM" out.txt || fail "--help gives no usage"
    grep -q "^  set PATH = VALUE" out.txt || fail "--help lists no commands"
    [ ! -s err.txt ] || fail "--help wrote to standard error"
    run 3 --no-such-option
    expect_err_prefix "lumira-render: unknown option --no-such-option"
    ;;
  describe_accessors)
    # The C++ names behind properties whose setter is not Set + the property's name.
    run 0 --describe TLuImgBtn
    grep -A1 "^  OnClick Event TNotifyEvent" out.txt | grep -q "^    C++ getter OnClick(), setter SetClicked()$" ||
      fail "OnClick's setter SetClicked is not named"
    grep -A1 "^  ImageOut Bitmap" out.txt | grep -q "^    C++ getter GetPicOut(), setter SetPicOut()$" ||
      fail "ImageOut's accessors are not named"
    run 0 --describe TLuGradientProgressBar
    grep -A1 "^  Step Integer" out.txt | grep -q "^    C++ getter Step(), setter SetStepValue()$" || fail "Step -> SetStepValue"
    run 0 --describe TLuImgForm
    grep -A1 "^  TransParentColor " out.txt | grep -q "setter SetFTransParentColor()$" || fail "TransParentColor"
    grep -A1 "^  DesignTimeApply " out.txt | grep -q "setter SetCoverForm()$" || fail "DesignTimeApply -> SetCoverForm"
    run 0 --describe TLuFadeImg
    grep -A1 "^  ImgFrom " out.txt | grep -q "^    C++ getter GetImgFrom(), setter SetImgFrom()$" || fail "ImgFrom's code setter"
    grep -A1 "^  OnMouseEnter " out.txt | grep -q "^    C++ field OnMouseEnter$" || fail "a republished event field"
    ;;
  pictures_from_files)
    # 120 x 80 pictures of the demo form, as BMP and PNG.
    run 0 "$forms/demo.dfm" -e "shot red.bmp; shot red.png"
    # Through the setters code calls: the fade image takes the picture's size, as SetImgFrom does.
    run 0 "$forms/pictures.dfm" -e "print Img.Width; set Img.ImgFrom = 'red.png'; set Img.ImgTo = 'red.bmp'
      print Img.Width; print Img.Height; set Btn.ImageOut = 'red.png'; set Btn.ImageIconIco = '$forms/../../../../fuzz/seeds/ico/argb32.ico'
      idle; shot after.png; save saved.dfm"
    expect_out "Img.Width = 10" "Img.Width = 120" "Img.Height = 80"
    grep -q "^    ImgFrom.Data = {" saved.dfm || fail "the loaded picture was not saved"
    grep -q "^    ImageIconIco.Data = {" saved.dfm || fail "the loaded icon was not saved"
    run 0 saved.dfm -e "print Img.Width"
    expect_out "Img.Width = 120"
    # What cannot be loaded is a bad command naming the property, and changes nothing.
    run 2 "$forms/pictures.dfm" -e "set Btn.ImageIconIco = 'red.bmp'"
    expect_err_prefix "-e:1: Btn.ImageIconIco: ImageIconIco is an icon property and red.bmp holds no icon"
    run 2 "$forms/pictures.dfm" -e "idle
      set Img.ImgFrom = 'missing.png'"
    expect_err_prefix "-e:2: Img.ImgFrom: "
    printf 'not a picture' >junk.png
    run 2 "$forms/pictures.dfm" -e "set Img.ImgFrom = 'junk.png'; print Img.Width"
    expect_err_prefix "-e:1: Img.ImgFrom: "
    ;;
  palette_and_describe)
    run 0 --palette
    expect_out "LumiraVCL: TLuDirBrowse" "LumiraVCL: TLuFadeImg" "LumiraVCL: TLuLabel" \
      "LumiraVCL: TLuGradientProgressBar" "LumiraVCL: TLuImgBtn" "LumiraVCL: TLuImgCheckBox" \
      "LumiraVCL: TLuImgProgressBar" "LumiraVCL: TLuImgTrackBar" "LumiraVCL: TLuImgForm"
    ! grep -q TLuFadeImgBase out.txt || fail "the fade base class is on the palette"
    run 0 --describe TForm
    grep -q "^  ClientWidth Integer always stored$" out.txt || fail "ClientWidth not described"
    grep -q "^  BorderStyle Enumeration TFormBorderStyle default bsSizeable$" out.txt || fail "BorderStyle not described"
    grep -q "^  operation Repaint()$" out.txt || fail "Repaint not listed"
    run 0 --describe TLuDirBrowse
    grep -q "^  field StartPath String not stored$" out.txt || fail "the public field StartPath is not described"
    grep -q "^  operation Execute()$" out.txt || fail "Execute not listed"
    run 1 --describe TNoSuchClass
    ;;
  folder_dialog)
    mkdir -p picks/one picks/two
    picks=$(tool_path "$PWD/picks") one=$(tool_path "$PWD/picks/one") two=$(tool_path "$PWD/picks/two")
    long="/$(printf 'p%.0s' $(seq 1 299))"
    run 0 "$forms/dirbrowse.dfm" -e "print Dir.StartPath; print InitPath
      dialog choose $one; call Dir.Execute; print Dir.SelectedPath; print Dir.StartPath; print InitPath
      set Dir.StartPath = '$PWD/picks/one'; dialog choose 'picks/two'; call Dir.Execute
      print Dir.SelectedPath; print Dir.StartPath; print InitPath
      dialog cancel; call Dir.Execute; print Dir.SelectedPath; print InitPath
      set Dir.StartPath = '$long'; dialog cancel; call Dir.Execute; print InitPath"
    expect_out "Dir.StartPath = ''" "InitPath = ''" \
      "Dir.Execute = True" "Dir.SelectedPath = '$one'" "Dir.StartPath = ''" "InitPath = '$one'" \
      "Dir.Execute = True" "Dir.SelectedPath = '$two'" "Dir.StartPath = '$two'" \
      "InitPath = '$two'" \
      "Dir.Execute = False" "Dir.SelectedPath = '$two'" "InitPath = '$two'" \
      "Dir.Execute = False" "InitPath = '${long:0:260}'"
    # Driven by the ordinary input commands while it is open: read its place, shoot it, walk
    # the tree with keys and press OK with Enter.
    run 0 "$forms/dirbrowse.dfm" -e "set Dir.StartPath = '$PWD/picks'; call Dir.Execute
      print FolderDialog.Left; print FolderDialog.Top; print FolderDialog.Width; print FolderDialog.Height
      shot FolderDialog dialog.bmp; key down right; key up right; key down right; key up right
      key down down; key up down; key down enter; key up enter; print Dir.SelectedPath"
    expect_out "FolderDialog.Left = 312" "FolderDialog.Top = 219" "FolderDialog.Width = 400" \
      "FolderDialog.Height = 300" "Dir.Execute = True" "Dir.SelectedPath = '$two'"
    [ "$(head -c 2 dialog.bmp)" = "BM" ] || fail "the dialog's shot is not a BMP file"
    # An empty folder name chooses nothing; a relative one is taken from where the tool runs; the
    # top of the tree (a drive's root on Windows) can be chosen too.
    top=$(tool_path /)
    run 0 "$forms/dirbrowse.dfm" -e "dialog choose ''; call Dir.Execute; dialog choose picks; call Dir.Execute
      print Dir.SelectedPath; dialog choose $top; call Dir.Execute; print Dir.SelectedPath"
    expect_out "Dir.Execute = False" "Dir.Execute = True" "Dir.SelectedPath = '$picks'" \
      "Dir.Execute = True" "Dir.SelectedPath = '$top'"
    # Nothing left to answer it: a cancel, not a hang.
    run 0 "$forms/dirbrowse.dfm" -e "call Dir.Execute"
    expect_out "Dir.Execute = False"
    # The public fields never reach a saved form.
    run 0 "$forms/dirbrowse.dfm" -e "set Dir.StartPath = '/tmp'; set Dir.Title = 'T'; save saved.dfm"
    ! grep -q "StartPath\|Title" saved.dfm || fail "a public field was saved"
    grep -q "object Dir: TLuDirBrowse" saved.dfm || fail "the component was not saved"
    ;;
  folder_dialog_in_front)
    # The open dialog is the one an answer goes to; the script after the answer runs once
    # Execute has returned.
    mkdir -p picks/one picks/two
    two=$(tool_path "$PWD/picks/two")
    run 0 "$forms/dirbrowse.dfm" -e "call Dir.Execute; print FolderDialog.Left; dialog choose picks/two
      print Dir.SelectedPath; call Dir.Execute; dialog cancel; print Dir.SelectedPath"
    expect_out "FolderDialog.Left = 312" "Dir.Execute = True" "Dir.SelectedPath = '$two'" \
      "Dir.Execute = False" "Dir.SelectedPath = '$two'"
    # A shot right after a key shows the dialog with that key handled, as a shot after an idle does.
    run 0 "$forms/dirbrowse.dfm" -e "set Dir.StartPath = '$PWD/picks/one'; call Dir.Execute
      shot FolderDialog before.bmp; key down up; key up up; shot FolderDialog after.bmp
      idle; shot FolderDialog settled.bmp; dialog cancel"
    cmp -s after.bmp settled.bmp || fail "the shot after a key does not show the key handled"
    ! cmp -s before.bmp after.bmp || fail "the key did not move the selection"
    # A long string prints on one line, as InitPath does.
    long="/$(printf 'q%.0s' $(seq 1 299))"
    run 0 "$forms/dirbrowse.dfm" -e "set Dir.StartPath = '$long'; dialog cancel; call Dir.Execute
      print Dir.StartPath; print InitPath"
    expect_out "Dir.Execute = False" "Dir.StartPath = '$long'" "InitPath = '${long:0:260}'"
    ;;
  shots)
    run 0 "$forms/demo.dfm" -e "shot a.bmp; shot a.png"
    # 120 x 80 at 24 bits: rows of 360 bytes (already a multiple of 4) after a 54-byte header.
    [ "$(stat -c %s a.bmp)" -eq $((54 + 360 * 80)) ] || fail "a.bmp has the wrong size"
    [ "$(head -c 2 a.bmp)" = "BM" ] || fail "a.bmp is not a BMP file"
    [ "$(head -c 4 a.png | tail -c 3)" = "PNG" ] || fail "a.png is not a PNG file"
    ;;
  failed_outputs_leave_nothing)
    run 2 "$forms/demo.dfm" -e "shot a.gif"
    [ ! -e a.gif ] || fail "a shot of an unknown format was written"
    run 2 "$forms/demo.dfm" -e "save no/such/dir/x.dfm"
    left=$(ls | grep -v -e "^out.txt$" -e "^err.txt$")
    [ -z "$left" ] || fail "files were left behind: $left"
    ;;
  script_file)
    printf 'print Form1.Caption\n\n# a comment line\nset Form1.Tag = 7 ; print Form1.Tag\nbogus\n' >s.txt
    run 2 "$forms/demo.dfm" --script s.txt
    expect_out "Form1.Caption = 'Demo'" "Form1.Tag = 7"
    expect_err_prefix "s.txt:5: unknown command 'bogus'"
    ;;
  *) fail "unknown case $case_name" ;;
esac
exit 0
