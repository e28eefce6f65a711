#version 300 es
// Canvas-space quads to the screen; the clip rectangle travels with each
// vertex, and so does a rounded rectangle's shape (see Ui.frag).
uniform mat4 uProjection;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in vec4 aClip;
in vec4 aShape;
in float aCornerRadius;
out vec2 vUv;
out vec4 vColor;
out vec4 vClip;
out vec2 vCanvas;
out vec4 vShape;
flat out float vCornerRadius;

void main() {
    vUv = aUv;
    vColor = aColor;
    vClip = aClip;
    vCanvas = aPosition;
    vShape = aShape;
    vCornerRadius = aCornerRadius;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
